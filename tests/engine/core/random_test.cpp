/*
 * Checks the seeded generators Random and SimpleRandom, the shared Random instance and
 * cryptoRandom32. Range and spread tests draw many values from a fixed seed, so they give the same
 * outcome on each run although they argue from probability. The sequence tests depend on call
 * order, because the draws advance one state: adding or removing a draw shifts what follows.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(Random, IntRangeExcludesTheTopAndHitsEveryValue) {
  Random random(7);
  struct Case {
    int a;
    int b;
  };
  for (auto [a, b] : {Case{0, 3}, Case{-2, 2}, Case{5, 6}, Case{-10, -7}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int drawn = random.range(a, b);
      ASSERT_GE(drawn, a);
      ASSERT_LT(drawn, b);
      seen.insert(drawn);
    }
    // The draws were already held to a..b-1, so b - a distinct values means that none is missing.
    EXPECT_EQ(static_cast<int>(seen.size()), b - a) << a << ".." << b;
  }
}

TEST(Random, EmptyIntRangeGivesTheLowEnd) {
  Random random(1);
  EXPECT_EQ(random.range(4, 4), 4);
  // With the ends reversed the first argument comes back, not the smaller one.
  EXPECT_EQ(random.range(9, 2), 9);
}

TEST(Random, IntRangeCoversTheWholeInt32Span) {
  Random random(3);
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  bool sawNegative = false;
  bool sawPositive = false;
  for (int i = 0; i < 200; ++i) {
    // The width of this range, 2^32 - 1, doesn't fit in an int, so an implementation that computes
    // b - a in int would overflow.
    const int drawn = random.range(kMin, kMax);
    ASSERT_LT(drawn, kMax);
    sawNegative |= drawn < 0;
    sawPositive |= drawn > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(Random, FloatRangeStaysInsideBothEndsEitherWayRound) {
  Random random(11);
  struct Case {
    float a;
    float b;
  };
  for (auto [a, b] : {Case{0.0f, 1.0f}, Case{-3.5f, 2.25f}, Case{5.0f, -5.0f}, Case{0.1f, 0.7f},
                      Case{2.0f, 2.0f}}) {
    const float low = std::min(a, b);
    const float high = std::max(a, b);
    // Each extreme starts at the opposite end, so the draws have to pull it across.
    float smallest = high;
    float largest = low;
    for (int i = 0; i < 5000; ++i) {
      const float drawn = random.range(a, b);
      ASSERT_GE(drawn, low);
      ASSERT_LE(drawn, high);
      smallest = std::min(smallest, drawn);
      largest = std::max(largest, drawn);
    }
    // The draws spread over the whole interval.
    EXPECT_LE(smallest, low + (high - low) * 0.01f);
    // About 50 of the 5000 draws should fall in each outer hundredth. For the empty interval 2..2
    // both bounds collapse to 2.
    EXPECT_GE(largest, high - (high - low) * 0.01f);
  }
}

TEST(Random, ValueIsInTheClosedUnitInterval) {
  Random random(5);
  double sum = 0.0;
  for (int i = 0; i < 20000; ++i) {
    const float drawn = random.value();
    ASSERT_GE(drawn, 0.0f);
    ASSERT_LE(drawn, 1.0f);
    sum += drawn;
  }
  // The mean of 20000 uniform draws has a standard deviation of about 0.002, so 0.02 is ten times
  // that.
  EXPECT_NEAR(sum / 20000.0, 0.5, 0.02);
}

TEST(Random, SameSeedSameSequence) {
  auto draw = [](Random& random) {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      // Whole numbers below 1000 are exact in a float, so the three kinds of draw can share one
      // vector and be compared with ==.
      out.push_back(static_cast<float>(random.range(0, 1000)));
      out.push_back(random.range(-1.0f, 1.0f));
      out.push_back(random.value());
    }
    return out;
  };
  Random first(1234);
  Random second(1234);
  Random other(4321);
  const std::vector<float> sequence = draw(first);
  EXPECT_EQ(sequence, draw(second));
  EXPECT_NE(sequence, draw(other));
  first.seed(1234);
  EXPECT_EQ(sequence, draw(first));
}

TEST(Random, KnownSequenceForASeedDoesNotDrift) {
  // Replays and seeded tests rely on this exact sequence on every platform and library.
  Random random(42);
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(random.range(0, 100));
  EXPECT_EQ(ints, (std::vector<int>{37, 79, 95, 18, 73, 77, 59, 59}));
  // These draws follow the eight integers above, so they also pin how much state an integer draw
  // uses up.
  EXPECT_FLOAT_EQ(random.range(-1.0f, 1.0f), -0.68796277f);
  EXPECT_FLOAT_EQ(random.range(-1.0f, 1.0f), -0.108334482f);

  SimpleRandom simple(42);
  std::vector<int> simpleInts;
  for (int i = 0; i < 5; ++i) simpleInts.push_back(simple.nextInt(1000));
  // Cut to tens, these are the first five integers above: 374 beside 37, 796 beside 79. For this
  // seed both classes pick the same place within their range.
  EXPECT_EQ(simpleInts, (std::vector<int>{374, 796, 950, 183, 731}));
}

TEST(Random, SharedInstanceReseeds) {
  reseedShared(99);
  const int a = sharedRandom().range(0, 1 << 30);
  const float b = sharedRandom().value();
  reseedShared(99);
  EXPECT_EQ(sharedRandom().range(0, 1 << 30), a);
  EXPECT_EQ(sharedRandom().value(), b);
  EXPECT_EQ(&sharedRandom(), &sharedRandom());
}

TEST(SimpleRandom, NextIntRangesAndDeterminism) {
  SimpleRandom random(17);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    const int drawn = random.nextInt(5);
    ASSERT_GE(drawn, 0);
    ASSERT_LT(drawn, 5);
    seen.insert(drawn);
    const int ranged = random.nextInt(-3, 3);
    ASSERT_GE(ranged, -3);
    ASSERT_LT(ranged, 3);
    const double unit = random.nextDouble();
    ASSERT_GE(unit, 0.0);
    ASSERT_LT(unit, 1.0);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(random.nextInt(0), 0);
  // A bound of zero or less leaves nothing to choose from and gives 0 instead of failing.
  EXPECT_EQ(random.nextInt(-4), 0);
  EXPECT_EQ(random.nextInt(6, 6), 6);

  SimpleRandom a(8);
  SimpleRandom b(8);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(a.nextInt(1000000), b.nextInt(1000000));
}

TEST(SimpleRandom, DefaultSeedFollowsTheSharedGenerator) {
  reseedShared(5);
  SimpleRandom first;
  // Puts the shared generator back where it stood when first took its seed; both objects then
  // start alike.
  reseedShared(5);
  SimpleRandom second;
  for (int i = 0; i < 10; ++i) ASSERT_EQ(first.nextInt(1 << 20), second.nextInt(1 << 20));
}

TEST(Random, CryptoSourceVaries) {
  std::set<uint32_t> values;
  for (int i = 0; i < 8; ++i) values.insert(cryptoRandom32());
  // Eight equal 32-bit draws from a working source would be a one in 2^224 event.
  EXPECT_GT(values.size(), 1u);
}

} // namespace
} // namespace engine
