/*
 * Runs json::parse and json::write over tables of texts with their expected outcomes. Each text is
 * parsed, and the test then looks at the written form of the value or at the message left in the
 * error string. Together the cases pin down the nesting limit, the order of keys, the handling of
 * comments and the positions named in errors.
 */
#include "engine/io/json.h"

#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Puts inner inside the given number of array brackets. The bracket that opens level n therefore
// sits at offset n - 1, which the offset checks below count on.
std::string nested(int levels, const std::string& inner = "1") {
  return std::string(static_cast<size_t>(levels), '[') + inner +
         std::string(static_cast<size_t>(levels), ']');
}

TEST(JsonTest, NestingIsRefusedBeyondAFixedDepth) {
  struct Case {
    std::string text;
    bool accepted;
  };
  // An object uses up a level just as an array does: one brace around nested(255) makes 256 levels
  // and passes, around nested(256) it makes 257 and is refused.
  const Case cases[] = {
      {nested(256), true},
      {nested(257), false},
      {nested(50000), false},
      {"{\"a\": " + nested(255) + "}", true},
      {"{\"a\": " + nested(256) + "}", false},
      // Brackets inside strings, escaped quotes and comments open no level.
      {"[\"" + std::string(300, '[') + "\\\"" + std::string(300, '{') + "\"]", true},
      {"// " + std::string(300, '[') + "\n" + "/* " + std::string(300, '{') + " */ [1]", true},
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<Value> v = json::parse(c.text, &error);
    EXPECT_EQ(v.has_value(), c.accepted) << c.text.substr(0, 40);
    if (!c.accepted) {
      EXPECT_NE(error.find("nesting deeper than 256 levels"), std::string::npos);
    }
  }
}

TEST(JsonTest, TheRefusalNamesTheOffsetOfTheFirstLevelTooMany) {
  std::string error;
  // The two leading spaces count, so the 257th bracket is at 2 + 256 = 258.
  EXPECT_FALSE(json::parse("  " + nested(300), &error));
  EXPECT_NE(error.find("at offset 258"), std::string::npos) << error;
}

TEST(JsonTest, ParsedValuesKeepKindsOrderAndTheLastOfARepeatedKey) {
  struct Case {
    std::string text;
    std::string written;
  };
  // 2^64 - 1 comes back in floating-point form with its last digits rounded, and 2.5e1 is written
  // as a plain 25.
  const Case cases[] = {
      {"null", "null"},
      {"true", "true"},
      {"-12", "-12"},
      {"18446744073709551615", "1.8446744073709552e+19"},
      {"2.5e1", "25"},
      {"0.125", "0.125"},
      {R"("a\"b\\c\u00e9")", "\"a\\\"b\\\\c\xC3\xA9\""},
      {"[]", "[]"},
      {"{}", "{}"},
      {R"({"z": 1, "a": [true, null, {"k": "v"}], "m": {}})",
       R"({"z":1,"a":[true,null,{"k":"v"}],"m":{}})"},
      // A repeated key keeps its first place and takes the last value, containers included.
      {R"({"a": 1, "b": 2, "a": [3]})", R"({"a":[3],"b":2})"},
      {R"({"a": {"x": 1}, "a": {"y": 2}})", R"({"a":{"y":2}})"},
      {"// lead\n[1, /* inner */ 2]", "[1,2]"},
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<Value> v = json::parse(c.text, &error);
    ASSERT_TRUE(v.has_value()) << c.text << ": " << error;
    EXPECT_EQ(json::write(*v), c.written) << c.text;
  }
}

TEST(JsonTest, MalformedTextNamesWhereTheParseStopped) {
  struct Case {
    std::string text;
    std::string where;
  };
  // Columns count from 1 and point at the character that cannot continue the text: in the fourth
  // case the 1 is the sixth character.
  const Case cases[] = {
      {"", "line 1, column 1"},
      {"{", "line 1, column 2"},
      {"[1,]", "line 1, column 4"},
      {"{\"a\" 1}", "line 1, column 6"},
      {"{\"a\":\n  tru}", "line 2, column 6"},
      {"[1] 2", "line 1, column 5"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(json::parse(c.text, &error).has_value()) << c.text;
    EXPECT_NE(error.find("parse error at " + c.where), std::string::npos)
        << c.text << ": " << error;
  }
}

TEST(JsonTest, TooDeepTextIsRefusedEvenWhenMalformedFurtherOn) {
  std::string error;
  // The 257th bracket, at offset 256, is reached before the stray commas that follow offset 300,
  // so the depth error is the one reported.
  EXPECT_FALSE(json::parse(nested(300, "1,,") + "garbage", &error));
  EXPECT_NE(error.find("nesting deeper than 256 levels at offset 256"), std::string::npos) << error;
}

} // namespace
} // namespace engine
