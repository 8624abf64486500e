#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/value.h"

// JSON in and out as plain values. Parse failures give empty and, when asked, the reason with
// its position; nothing throws. Text nested deeper than 256 levels is refused the same way, so
// that no file can exhaust the stack; callers name the file in their own error line.
namespace engine::json {

std::optional<Value> parse(std::string_view text, std::string* error = nullptr);

// Numbers with no fractional part are written as integers.
std::string write(const Value& value, bool pretty = false);

} // namespace engine::json
