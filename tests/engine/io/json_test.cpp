#include "engine/io/json.h"

#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

std::string nested(int levels, const std::string& inner = "1") {
  return std::string(static_cast<size_t>(levels), '[') + inner +
         std::string(static_cast<size_t>(levels), ']');
}

TEST(JsonTest, NestingIsRefusedBeyondAFixedDepth) {
  struct Case {
    std::string text;
    bool accepted;
  };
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
  EXPECT_FALSE(json::parse("  " + nested(300), &error));
  EXPECT_NE(error.find("at offset 258"), std::string::npos) << error;
}

} // namespace
} // namespace engine
