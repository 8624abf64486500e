/*
 * Checks the engine::text functions that turn numbers into text and back, plus the small string
 * helpers. Most tests walk a table of inputs and expected results and print the input when a row
 * fails. The parsers return std::optional, where nullopt means the text was refused, which differs
 * from a parsed 0 or false. Formatting and parsing meet in the read-back test, which sends floats
 * through formatFloat and parseFloat.
 */
#include "engine/core/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace engine::text {
namespace {

TEST(TextFormat, IntegersArePlainDecimal) {
  struct Case {
    long long value;
    const char* expected;
  };
  for (auto [value, expected] :
       {Case{0, "0"}, Case{-7, "-7"}, Case{1234567, "1234567"},
        Case{std::numeric_limits<long long>::min(), "-9223372036854775808"}}) {
    // The smallest long long has no positive counterpart, so a formatter that negates first and
    // then prints digits would overflow on the last row.
    EXPECT_EQ(formatInt(value), expected);
  }
}

TEST(TextFormat, FloatsUseShortestRoundTripFixedForm) {
  struct Case {
    float value;
    const char* expected;
  };
  // The text is the shortest that still identifies the float: 0.49000001f is the float nearest to
  // 0.49 and prints as that. Large values stay in plain digits at 1e10 but have switched to an
  // exponent by 1e20.
  for (auto [value, expected] :
       {Case{0.49000001f, "0.49"}, Case{1.0f, "1"}, Case{0.65f, "0.65"}, Case{-2.5f, "-2.5"},
        Case{0.0f, "0"}, Case{0.1f, "0.1"}, Case{100.0f, "100"}, Case{1234567.0f, "1234567"},
        Case{1e10f, "10000000000"}, Case{0.0001f, "0.0001"}, Case{16777216.0f, "16777216"},
        Case{1e20f, "1e+20"}}) {
    EXPECT_EQ(formatFloat(value), expected);
  }
}

TEST(TextFormat, FloatTextReadsBackAsTheSameBits) {
  for (float value :
       {0.3f, 1.0f / 3.0f, 3.14159265f, -123.456f, 1e-3f, 7e14f, 2e-5f,
        std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()}) {
    const auto back = parseFloat(formatFloat(value));
    // Must stop the test on failure, since the next line dereferences the optional.
    ASSERT_TRUE(back.has_value()) << formatFloat(value);
    // Compares bits because == would also accept a zero of the other sign.
    EXPECT_EQ(std::memcmp(&*back, &value, sizeof value), 0) << formatFloat(value);
  }
}

TEST(TextFormat, FixedDecimals) {
  struct Case {
    double value;
    int decimals;
    const char* expected;
  };
  // A negative count of decimals acts as 0, so 3.7 with -1 gives "4". A value that rounds to zero
  // loses its minus sign: -0.001 with two decimals is "0.00", not "-0.00".
  for (auto [value, decimals, expected] :
       {Case{0.5, 2, "0.50"}, Case{1.0, 2, "1.00"}, Case{0.666666, 2, "0.67"},
        Case{-1.005, 1, "-1.0"}, Case{12.3456, 0, "12"}, Case{3.7, -1, "4"},
        Case{-0.001, 2, "0.00"}, Case{-0.0, 2, "0.00"}, Case{1234.5, 3, "1234.500"}}) {
    EXPECT_EQ(formatFixed(value, decimals), expected) << value << " " << decimals;
  }
}

TEST(TextParse, Int32AcceptsOnlyWholeInRangeNumbers) {
  struct Case {
    const char* text;
    std::optional<int32_t> expected;
  };
  // Blanks around the number are dropped and one sign may lead, but the rest must be digits up to
  // the end. A value past the range is refused rather than wrapped, so 2147483648 doesn't turn
  // into -2147483648.
  for (auto [text, expected] : {Case{"0", 0},
                                Case{"42", 42},
                                Case{"-42", -42},
                                Case{"+42", 42},
                                Case{" 17\t\n", 17},
                                Case{"007", 7},
                                Case{"2147483647", 2147483647},
                                Case{"-2147483648", std::numeric_limits<int32_t>::min()},
                                Case{"2147483648", std::nullopt},
                                Case{"-2147483649", std::nullopt},
                                Case{"12a", std::nullopt},
                                Case{"", std::nullopt},
                                Case{"   ", std::nullopt},
                                Case{"- 1", std::nullopt},
                                Case{"+-1", std::nullopt},
                                Case{"--1", std::nullopt},
                                Case{"+", std::nullopt},
                                Case{"-", std::nullopt},
                                Case{"1.0", std::nullopt},
                                Case{"1 2", std::nullopt},
                                Case{"0x10", std::nullopt},
                                Case{"1e3", std::nullopt}}) {
    EXPECT_EQ(parseInt(text), expected) << "'" << text << "'";
  }
}

TEST(TextParse, Int64CoversTheWiderRange) {
  EXPECT_EQ(parseInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(parseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(parseInt64("9223372036854775808"), std::nullopt);
  // One past the largest int32_t, which parseInt refuses in the test above.
  EXPECT_EQ(parseInt64("2147483648"), 2147483648LL);
}

TEST(TextParse, FloatsUseThePointOnly) {
  struct Case {
    const char* text;
    std::optional<float> expected;
  };
  for (auto [text, expected] :
       {Case{"1.5", 1.5f}, Case{"-0.25", -0.25f}, Case{"+3", 3.0f}, Case{".5", 0.5f},
        Case{"2.", 2.0f}, Case{"1e3", 1000.0f}, Case{"2.5E-1", 0.25f}, Case{" 7 ", 7.0f},
        Case{"1,5", std::nullopt}, Case{"", std::nullopt}, Case{"abc", std::nullopt},
        Case{"1.5f", std::nullopt}, Case{"nan", std::nullopt}, Case{"inf", std::nullopt},
        Case{"+-1", std::nullopt}, Case{"1e", std::nullopt}, Case{"1e40", std::nullopt},
        Case{"0x1p3", std::nullopt}, Case{".", std::nullopt}}) {
    // The accepted values, such as 0.25 and 1000, are exact in binary, so comparing without a
    // tolerance is sound.
    EXPECT_EQ(parseFloat(text), expected) << "'" << text << "'";
  }
  // 1e40 lies beyond the largest float, about 3.4e38, and is refused above; a double holds it.
  EXPECT_EQ(parseDouble("1e40"), 1e40);
  // Going through a float on the way would give about 0.1000000015 and fail.
  EXPECT_EQ(parseDouble("0.1"), 0.1);
}

TEST(TextParse, BoolInAnyCase) {
  struct Case {
    const char* text;
    std::optional<bool> expected;
  };
  // Only the two words count. "1" and "yes" give no value, which a caller must not confuse with
  // false.
  for (auto [text, expected] :
       {Case{"true", true}, Case{"TRUE", true}, Case{"False", false}, Case{" fAlSe ", false},
        Case{"1", std::nullopt}, Case{"yes", std::nullopt}, Case{"", std::nullopt},
        Case{"truex", std::nullopt}}) {
    EXPECT_EQ(parseBool(text), expected) << "'" << text << "'";
  }
}

TEST(TextHelpers, SplitKeepsEmptyFields) {
  using V = std::vector<std::string>;
  EXPECT_EQ(split("a,b,c", ','), (V{"a", "b", "c"}));
  // Three separators always make four fields, so the empty one after the last comma is kept; by
  // the same count, empty text gives one empty field.
  EXPECT_EQ(split("a,,b,", ','), (V{"a", "", "b", ""}));
  EXPECT_EQ(split("", ','), (V{""}));
  EXPECT_EQ(split("abc", ','), (V{"abc"}));
}

TEST(TextHelpers, ReplaceAllIsLeftToRightAndNonOverlapping) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* expected;
  };
  // Replaced text isn't searched again: "abab" holds two matches of "ab" and grows to eight
  // characters, where rescanning would never end. An empty search string matches nothing and
  // leaves the text as it is.
  for (auto [text, from, to, expected] :
       {Case{"a-b-c", "-", "+", "a+b+c"}, Case{"aaa", "aa", "b", "ba"}, Case{"x", "", "y", "x"},
        Case{"abab", "ab", "abab", "abababab"}, Case{"line\\nnext", "\\n", "\n", "line\nnext"},
        Case{"", "a", "b", ""}}) {
    EXPECT_EQ(replaceAll(text, from, to), expected);
  }
}

TEST(TextHelpers, TrimAndCaseAreAsciiOnly) {
  EXPECT_EQ(trim(" \t\r\n x y \r\n"), "x y");
  EXPECT_EQ(trim("   "), "");
  // The two bytes above 127 form one UTF-8 letter and must pass through untouched; changing them
  // singly could break the encoding.
  EXPECT_EQ(toLower("AbC-\xC3\x89"), "abc-\xC3\x89");
  EXPECT_EQ(toUpper("abc1"), "ABC1");
  EXPECT_TRUE(equalsIgnoreCase("MiXeD", "mixed"));
  // A matching prefix isn't enough; the lengths must agree too.
  EXPECT_FALSE(equalsIgnoreCase("mixed", "mixe"));
  EXPECT_TRUE(contains("hello", "ll"));
  EXPECT_FALSE(contains("hello", "lo!"));
}

} // namespace
} // namespace engine::text
