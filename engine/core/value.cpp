/*
 * Gives checked access to a variant holding null, a bool, a number, a string, an array or an
 * object. Readers return an empty optional, a null pointer or a shared null value when the kind
 * doesn't fit, so lookups can be chained without tests. The writers set and push instead change
 * the kind, dropping what was held before.
 */
#include "engine/core/value.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {
const Value& nullValue() {
  static const Value v;
  return v;
}
} // namespace

bool Value::isInteger() const {
  // Looks at stored numbers only: the string "5" is not an integer here, although asInt converts
  // it to 5.
  auto d = std::get_if<double>(&m_data);
  return d && std::isfinite(*d) && std::floor(*d) == *d;
}

std::optional<bool> Value::asBool() const {
  if (auto b = std::get_if<bool>(&m_data)) return *b;
  return std::nullopt;
}

std::optional<double> Value::asNumber() const {
  if (auto d = std::get_if<double>(&m_data)) return *d;
  if (auto s = std::get_if<std::string>(&m_data)) {
    double d = 0;
    const char* first = s->data();
    const char* last = s->data() + s->size();
    // from_chars does not accept a leading "+".
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, d);
    // The whole string must be used, and spaces are not trimmed, so "5 " gives no number.
    if (ec == std::errc() && ptr == last && first != last) return d;
  }
  return std::nullopt;
}

std::optional<int64_t> Value::asInt() const {
  auto d = asNumber();
  if (!d || !std::isfinite(*d) || std::floor(*d) != *d) return std::nullopt;
  // The bounds sit just inside the int64_t range, about 9.22e18, because casting a double beyond
  // it is undefined.
  if (*d < -9.2e18 || *d > 9.2e18) return std::nullopt;
  return static_cast<int64_t>(*d);
}

std::optional<std::string> Value::asString() const {
  if (auto s = std::get_if<std::string>(&m_data)) return *s;
  return std::nullopt;
}

std::string Value::stringOr(std::string def) const {
  if (auto s = std::get_if<std::string>(&m_data)) return *s;
  return def;
}

const Value::Array* Value::asArray() const {
  return std::get_if<Array>(&m_data);
}
const Value::Object* Value::asObject() const {
  return std::get_if<Object>(&m_data);
}
Value::Array* Value::asArray() {
  return std::get_if<Array>(&m_data);
}
Value::Object* Value::asObject() {
  return std::get_if<Object>(&m_data);
}

const Value* Value::find(std::string_view key) const {
  if (auto o = asObject())
    for (auto& [k, v] : *o)
      if (k == key) return &v;
  return nullptr;
}

Value* Value::find(std::string_view key) {
  if (auto o = asObject())
    for (auto& [k, v] : *o)
      if (k == key) return &v;
  return nullptr;
}

const Value& Value::operator[](std::string_view key) const {
  auto v = find(key);
  // A missing key and a value that is not an object both give null.
  return v ? *v : nullValue();
}

Value& Value::set(std::string_view key, Value v) {
  if (isNull()) m_data = Object{};
  auto o = asObject();
  if (!o) {
    m_data = Object{};
    o = asObject();
  }
  // An existing key keeps its position and only its value changes; a new key goes to the end. The
  // scan is linear in the number of keys.
  for (auto& [k, existing] : *o)
    if (k == key) return existing = std::move(v);
  o->emplace_back(std::string(key), std::move(v));
  return o->back().second;
}

size_t Value::size() const {
  if (auto a = asArray()) return a->size();
  if (auto o = asObject()) return o->size();
  // Strings count as 0 too, whatever their length.
  return 0;
}

const Value& Value::at(size_t i) const {
  if (auto a = asArray(); a && i < a->size()) return (*a)[i];
  return nullValue();
}

Value& Value::push(Value v) {
  if (!isArray()) m_data = Array{};
  auto a = asArray();
  a->push_back(std::move(v));
  return a->back();
}

std::string_view Value::kindName() const {
  // The cases follow the order of the variant's alternatives, so reordering those means changing
  // these numbers.
  switch (m_data.index()) {
  case 0:
    return "null";
  case 1:
    return "bool";
  case 2:
    return "number";
  case 3:
    return "string";
  case 4:
    return "array";
  default:
    return "object";
  }
}

} // namespace engine
