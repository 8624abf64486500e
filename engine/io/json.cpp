#include "engine/io/json.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine::json {
namespace {

// Deeper text is refused: copying and destroying plain values recurse once per level.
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

// Builds plain values straight from the parser's events, so that no parser tree is built and
// then copied. A repeated key keeps its first place and takes the last value, as the parser's
// own ordered tree does.
class ValueBuilder : public nlohmann::json_sax<nlohmann::ordered_json> {
public:
  Value& result() { return m_root; }
  const std::string& error() const { return m_error; }
  // Whether the parse stopped at a level beyond kMaxDepth.
  bool tooDeep() const { return m_tooDeep; }

  bool null() override { return value(Value()); }
  bool boolean(bool val) override { return value(Value(val)); }
  bool number_integer(number_integer_t val) override {
    return value(Value(static_cast<double>(val)));
  }
  bool number_unsigned(number_unsigned_t val) override {
    return value(Value(static_cast<double>(val)));
  }
  bool number_float(number_float_t val, const string_t&) override { return value(Value(val)); }
  // The lexer clears its buffer before each token, so the text can be taken.
  bool string(string_t& val) override { return value(Value(std::move(val))); }
  bool binary(binary_t&) override { return value(Value()); }
  bool start_object(std::size_t) override { return open(Value::object()); }
  bool key(string_t& val) override {
    m_key = std::move(val);
    return true;
  }
  bool end_object() override {
    m_open.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return open(Value::array()); }
  bool end_array() override {
    m_open.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    m_error = ex.what();
    return false;
  }

private:
  bool value(Value v) {
    add(std::move(v));
    return true;
  }

  // The parser itself keeps its levels in a list, so stopping here is all the limit needs.
  bool open(Value container) {
    if (m_open.size() >= static_cast<size_t>(kMaxDepth)) {
      m_tooDeep = true;
      return false;
    }
    m_open.push_back(&add(std::move(container)));
    return true;
  }

  // Only the innermost open container grows, so the pointers to the outer ones stay valid.
  Value& add(Value v) {
    if (m_open.empty()) return m_root = std::move(v);
    Value& parent = *m_open.back();
    if (Value::Array* a = parent.asArray()) return a->emplace_back(std::move(v));
    Value::Object* o = parent.asObject();
    for (auto& [k, existing] : *o)
      if (k == m_key) return existing = std::move(v);
    return o->emplace_back(std::move(m_key), std::move(v)).second;
  }

  Value m_root;
  std::vector<Value*> m_open;
  std::string m_key;
  std::string m_error;
  bool m_tooDeep = false;
};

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
  ValueBuilder builder;
  bool ok = false;
  try {
    ok = nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &builder,
                                           nlohmann::json::input_format_t::json, true, true);
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
  if (builder.tooDeep()) {
    // Only the refused text is scanned again, for the offset the message names.
    if (error) {
      *error = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
      if (std::optional<size_t> at = tooDeepAt(text)) *error += " at offset " + std::to_string(*at);
    }
    return std::nullopt;
  }
  if (!ok) {
    if (error) *error = builder.error();
    return std::nullopt;
  }
  return std::move(builder.result());
}

std::string write(const Value& value, bool pretty) {
  return toNlohmann(value).dump(pretty ? 2 : -1, ' ', false,
                                nlohmann::json::error_handler_t::replace);
}

} // namespace engine::json
