#include "engine/io/json.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::json {
namespace {

// Deeper text is refused before it is parsed: the conversion to plain values, and copying and
// destroying those values, recurse once per level.
constexpr int kMaxDepth = 256;

// The offset of the first bracket that opens a level beyond kMaxDepth. Strings and comments are
// skipped as the parser skips them, so a bracket inside either never counts.
std::optional<size_t> tooDeepAt(std::string_view text) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      i = text.find('\n', i);
      if (i == std::string_view::npos) return std::nullopt;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      i = text.find("*/", i + 2);
      if (i == std::string_view::npos) return std::nullopt;
      ++i;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

template <class J> Value fromNlohmann(const J& j) {
  switch (j.type()) {
  case nlohmann::json::value_t::null:
  case nlohmann::json::value_t::discarded:
    return Value();
  case nlohmann::json::value_t::boolean:
    return Value(j.template get<bool>());
  case nlohmann::json::value_t::number_integer:
    return Value(static_cast<double>(j.template get<int64_t>()));
  case nlohmann::json::value_t::number_unsigned:
    return Value(static_cast<double>(j.template get<uint64_t>()));
  case nlohmann::json::value_t::number_float:
    return Value(j.template get<double>());
  case nlohmann::json::value_t::string:
    return Value(j.template get<std::string>());
  case nlohmann::json::value_t::array: {
    Value::Array a;
    a.reserve(j.size());
    for (auto& e : j) a.push_back(fromNlohmann(e));
    return Value(std::move(a));
  }
  case nlohmann::json::value_t::object: {
    Value::Object o;
    o.reserve(j.size());
    for (auto it = j.begin(); it != j.end(); ++it) o.emplace_back(it.key(), fromNlohmann(*it));
    return Value(std::move(o));
  }
  case nlohmann::json::value_t::binary:
    return Value();
  }
  return Value();
}

nlohmann::ordered_json toNlohmann(const Value& v) {
  if (auto b = v.asBool()) return *b;
  if (v.isNumber()) {
    double d = *v.asNumber();
    if (v.isInteger() && std::fabs(d) < 9e15) return static_cast<int64_t>(d);
    return d;
  }
  if (auto s = v.asString()) return *s;
  if (auto a = v.asArray()) {
    auto out = nlohmann::ordered_json::array();
    for (auto& e : *a) out.push_back(toNlohmann(e));
    return out;
  }
  if (auto o = v.asObject()) {
    auto out = nlohmann::ordered_json::object();
    for (auto& [k, e] : *o) out[k] = toNlohmann(e);
    return out;
  }
  return nullptr;
}

} // namespace

std::optional<Value> parse(std::string_view text, std::string* error) {
  // Keep member order as written: authored scenes rely on it, and ordered output reads better.
  if (std::optional<size_t> at = tooDeepAt(text)) {
    if (error)
      *error = "nesting deeper than " + std::to_string(kMaxDepth) + " levels at offset " +
               std::to_string(*at);
    return std::nullopt;
  }
  nlohmann::ordered_json j;
  try {
    j = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, true, true);
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
  return fromNlohmann(j);
}

std::string write(const Value& value, bool pretty) {
  return toNlohmann(value).dump(pretty ? 2 : -1, ' ', false,
                                nlohmann::json::error_handler_t::replace);
}

} // namespace engine::json
