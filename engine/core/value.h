#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A plain tree of data as read from authored files, downloads and tables: null, bool, number,
// string, array or object (keys kept in file order). Loaders turn parser output into this so
// that nothing outside the engine sees a parser's own types.
class Value {
public:
  using Array = std::vector<Value>;
  using Member = std::pair<std::string, Value>;
  using Object = std::vector<Member>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : m_data(b) {}
  Value(int i) : m_data(static_cast<double>(i)) {}
  Value(int64_t i) : m_data(static_cast<double>(i)) {}
  Value(double d) : m_data(d) {}
  Value(float f) : m_data(static_cast<double>(f)) {}
  Value(const char* s) : m_data(std::string(s)) {}
  Value(std::string s) : m_data(std::move(s)) {}
  Value(std::string_view s) : m_data(std::string(s)) {}
  Value(Array a) : m_data(std::move(a)) {}
  Value(Object o) : m_data(std::move(o)) {}

  static Value array() { return Value(Array{}); }
  static Value object() { return Value(Object{}); }

  bool isNull() const { return std::holds_alternative<std::monostate>(m_data); }
  bool isBool() const { return std::holds_alternative<bool>(m_data); }
  bool isNumber() const { return std::holds_alternative<double>(m_data); }
  bool isString() const { return std::holds_alternative<std::string>(m_data); }
  bool isArray() const { return std::holds_alternative<Array>(m_data); }
  bool isObject() const { return std::holds_alternative<Object>(m_data); }
  // A number with no fractional part.
  bool isInteger() const;

  // Typed reads; empty when the kind differs. Numbers given as numeric strings are accepted by
  // the number reads, since downloaded records often quote them.
  std::optional<bool> asBool() const;
  std::optional<double> asNumber() const;
  std::optional<int64_t> asInt() const;
  std::optional<std::string> asString() const;
  const Array* asArray() const;
  const Object* asObject() const;
  Array* asArray();
  Object* asObject();

  // Reads with a default when absent or of another kind.
  bool boolOr(bool def) const { return asBool().value_or(def); }
  double numberOr(double def) const { return asNumber().value_or(def); }
  int64_t intOr(int64_t def) const { return asInt().value_or(def); }
  std::string stringOr(std::string def) const;

  // Object access: find returns null for a missing key or a non-object.
  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);
  bool has(std::string_view key) const { return find(key) != nullptr; }
  // The member, or a shared null value.
  const Value& operator[](std::string_view key) const;
  // Sets or adds a member (turning a null value into an object).
  Value& set(std::string_view key, Value v);

  // Array access.
  size_t size() const;
  const Value& at(size_t i) const;
  Value& push(Value v);

  std::string_view kindName() const;

  bool operator==(const Value& other) const = default;

private:
  std::variant<std::monostate, bool, double, std::string, Array, Object> m_data;
};

} // namespace engine
