#include "engine/io/json.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine::json {
namespace {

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
