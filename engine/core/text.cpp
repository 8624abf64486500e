/*
 * Converts numbers to and from text with to_chars and from_chars, which ignore the locale, and
 * adds ASCII string helpers. The parsers share one pattern: trim, check the sign and first
 * character, convert, then insist that the whole text was used. Failure is an empty optional, so a
 * caller can tell it from a parsed zero.
 */
#include "engine/core/text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace engine::text {

namespace {

char lowerAscii(char c) {
  // Explicit ranges instead of tolower keep the result independent of the locale and leave bytes
  // of multi-byte characters alone.
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char upperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

template <typename Int> std::optional<Int> parseInteger(std::string_view text) {
  text = trimView(text);
  // from_chars takes a "-" itself but no "+"; a digit must follow whichever sign there was.
  std::size_t firstDigit = 0;
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  } else if (!text.empty() && text.front() == '-') {
    firstDigit = 1;
  }
  // After a removed "+" the index is still 0, so "+-5" fails here on its "-", and a lone sign
  // fails on the size test.
  if (text.size() <= firstDigit || !isDigit(text[firstDigit])) return std::nullopt;
  Int value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // An overflow sets ec, while trailing text as in "12abc" stops ptr before the end.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

template <typename Real> std::optional<Real> parseReal(std::string_view text) {
  text = trimView(text);
  std::size_t first = 0;
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  } else if (!text.empty() && text.front() == '-') {
    first = 1;
  }
  // Rejects a second sign and the "nan"/"inf" names from_chars would otherwise take.
  if (text.size() <= first || !(isDigit(text[first]) || text[first] == '.')) return std::nullopt;
  Real value{};
  const char* end = text.data() + text.size();
  // The general format excludes hex: "0x10" is read as 0 up to the "x" and then fails the end test
  // below.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

} // namespace

std::string formatInt(long long value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string formatFloat(float value) {
  // Fixed notation of a float never needs more than ~60 characters inside the fixed range.
  std::array<char, 128> buffer{};
  const float magnitude = std::fabs(value);
  // Zero is listed on its own because it lies below the lower bound. NaN fails each comparison and
  // takes the other branch.
  const bool fixed = magnitude == 0.0f || (magnitude >= 1e-5f && magnitude < 1e15f);
  // The overload without a format picks the shorter notation, which would turn 100000 into
  // "1e+05"; asking for fixed prevents that inside the range.
  const auto result = std::isfinite(value) && fixed
                          ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed)
                          : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string formatFixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  // Keeps the longest output, a sign, 309 digits, a point and 60 decimals, or 371 characters,
  // within the 400-byte buffer below.
  if (decimals > 60) decimals = 60;
  if (!std::isfinite(value)) {
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
  }
  // Doubles up to 1e308 need 309 integer digits plus the decimals.
  std::array<char, 400> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, decimals);
  std::string out(buffer.data(), result.ptr);
  // Only a text made up of "-", "0" and "." loses its sign: "-0.00" becomes "0.00", while "-0.01"
  // is kept.
  if (!out.empty() && out.front() == '-' && out.find_first_not_of("-0.") == std::string::npos) {
    out.erase(0, 1);
  }
  return out;
}

std::optional<int32_t> parseInt(std::string_view text) {
  return parseInteger<int32_t>(text);
}
std::optional<int64_t> parseInt64(std::string_view text) {
  return parseInteger<int64_t>(text);
}
std::optional<float> parseFloat(std::string_view text) {
  return parseReal<float>(text);
}
std::optional<double> parseDouble(std::string_view text) {
  return parseReal<double>(text);
}

std::optional<bool> parseBool(std::string_view text) {
  text = trimView(text);
  if (equalsIgnoreCase(text, "true")) return true;
  if (equalsIgnoreCase(text, "false")) return false;
  return std::nullopt;
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The result points into the caller's characters, so it is valid only as long as they are. Text
// that is all whitespace gives an empty view.
std::string_view trimView(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::string trim(std::string_view text) {
  return std::string(trimView(text));
}

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      // After a trailing separator start equals the size, which substr accepts, so "a," ends with
      // an empty field.
      fields.emplace_back(text.substr(start));
      return fields;
    }
    fields.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // find matches an empty pattern at every position without advancing, so the loop below would
  // never end.
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string_view::npos;
       at = text.find(from, start)) {
    out.append(text.substr(start, at - start));
    out.append(to);
    // Continues after the match in the source text, so inserted text is not searched again:
    // replacing "aa" with "b" in "aaa" gives "ba".
    start = at + from.size();
  }
  out.append(text.substr(start));
  return out;
}

bool contains(std::string_view text, std::string_view part) {
  // An empty part is found in any text, so the result is then true.
  return text.find(part) != std::string_view::npos;
}

std::string toLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lowerAscii(c);
  return out;
}

std::string toUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upperAscii(c);
  return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  // Besides being a quick exit, this keeps b[i] in range in the loop.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

} // namespace engine::text
