#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Locale-independent number text and the few string helpers the standard library lacks.
// Everything here is pure and may be called from any thread.
namespace engine::text {

// Plain decimal with a leading "-" for negatives, no grouping.
std::string formatInt(long long value);

// Shortest decimal that reads back as the same 32-bit float: 0.49000001f -> "0.49", 1.0f -> "1".
// Fixed notation for magnitudes in [1e-5, 1e15); outside that range the shorter scientific form
// ("1e+20") keeps the text readable. Non-finite values give "nan", "inf" and "-inf".
std::string formatFloat(float value);

// Fixed number of decimals ("0.00" style); a negative count means none. A value that rounds to
// zero prints without a sign ("-0.001" with 2 decimals gives "0.00").
std::string formatFixed(double value, int decimals);

// Optional sign ("+" or "-") and decimal digits that fit the type, with optional surrounding
// ASCII whitespace. Anything else, including overflow, gives nullopt and no partial result.
std::optional<int32_t> parseInt(std::string_view text);
std::optional<int64_t> parseInt64(std::string_view text);

// Decimal point "." only, optional sign and exponent, optional surrounding ASCII whitespace.
// Names such as "nan" or "inf", hex and out-of-range values fail.
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);

// "true" or "false" in any letter case, optional surrounding ASCII whitespace.
std::optional<bool> parseBool(std::string_view text);

bool isSpace(char c);

// Strips ASCII whitespace (space, \t, \n, \v, \f, \r) from both ends.
std::string trim(std::string_view text);
// Same as trim but returns a view into the argument; do not pass a temporary.
std::string_view trimView(std::string_view text);

// Every field between separators, empty ones included: "a,,b" gives {"a", "", "b"} and ""
// gives {""}.
std::vector<std::string> split(std::string_view text, char separator);

// Replaces non-overlapping occurrences left to right; an empty pattern changes nothing.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

bool contains(std::string_view text, std::string_view part);

// ASCII only; other bytes (UTF-8 included) pass through unchanged.
std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
bool equalsIgnoreCase(std::string_view a, std::string_view b);

} // namespace engine::text
