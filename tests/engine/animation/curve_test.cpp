/*
 * Checks the values that curves and colour gradients give between, on and beyond their keys, and
 * how both are read from JSON. No world is needed: each test builds its objects, evaluates them at
 * chosen points and compares with results worked out by hand.
 */
#include "engine/animation/curve.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/animation/gradient.h"
#include "engine/io/json.h"

namespace engine {
namespace {

// The pulse has flat tangents at its three keys, so each half is an S-shaped rise or fall. At
// 0.125, a quarter of the way through the first half, it gives 3 * 0.0625 - 2 * 0.015625 =
// 0.15625. Outside the keys the nearest end value holds.
TEST(CurveTest, EvaluatesHermiteSegmentsWithSmoothTangents) {
  Curve pulse = Curve::smooth({{0, 0}, {0.5f, 1}, {1, 0}});
  Curve ramp = Curve::smooth({{0, 0}, {1, 1}, {2, 2}});
  Curve line = Curve::linear(0, 0, 1, 1);
  struct Case {
    const Curve* curve;
    float t;
    float expected;
  };
  for (auto [curve, t, expected] : {
           Case{&pulse, 0, 0},
           Case{&pulse, 0.25f, 0.5f},
           Case{&pulse, 0.5f, 1},
           Case{&pulse, 0.75f, 0.5f},
           Case{&pulse, 1, 0},
           Case{&pulse, 0.125f, 0.15625f},
           Case{&pulse, -3, 0},
           Case{&pulse, 7, 0},
           // The middle key takes the mean slope of its neighbours; the ends are flat.
           Case{&ramp, 1, 1},
           Case{&ramp, 1.5f, 1.625f},
           Case{&ramp, 0.5f, 0.375f},
           Case{&line, 0.3f, 0.3f},
           Case{&line, 2, 1},
       })
    EXPECT_NEAR(curve->evaluate(t), expected, 1e-5) << "t " << t;
  // A curve without keys gives 0, and one with a single key gives its value at any time.
  EXPECT_EQ(Curve().evaluate(3), 0.0f);
  EXPECT_EQ(Curve::smooth({{2, 4}}).evaluate(-1), 4.0f);
}

TEST(CurveTest, WrapsBeforeAndAfterItsKeys) {
  Curve line = Curve::linear(0, 0, 1, 1);
  line.setPreWrap(CurveWrap::Loop);
  line.setPostWrap(CurveWrap::Loop);
  EXPECT_NEAR(line.evaluate(1.25f), 0.25f, 1e-5);
  EXPECT_NEAR(line.evaluate(-0.25f), 0.75f, 1e-5);
  // Time now runs back after each pass: 1.25 reads as 0.75 and 2.25 as 0.25.
  line.setPostWrap(CurveWrap::PingPong);
  EXPECT_NEAR(line.evaluate(1.25f), 0.75f, 1e-5);
  EXPECT_NEAR(line.evaluate(2.25f), 0.25f, 1e-5);
}

TEST(CurveTest, AddingKeysKeepsThemSortedAndRefreshesTangents) {
  Curve c;
  EXPECT_EQ(c.addKey(1, 1), 0);
  // addKey returns the index after sorting, so this earlier key takes index 0 and moves the first
  // one to 1.
  EXPECT_EQ(c.addKey(0, 0), 0);
  EXPECT_EQ(c.addKey(2, 0), 2);
  EXPECT_NEAR(c.keys()[1].outTangent, 0.0f, 1e-6); // (0 - 0) / 2
  c.removeKey(2);
  c.addKey(2, 2);
  // The neighbour changed from (2, 0) to (2, 2), so the middle slope is now (2 - 0) / 2. A tangent
  // kept from before would still be 0.
  EXPECT_NEAR(c.keys()[1].outTangent, 1.0f, 1e-6);
}

TEST(CurveTest, ReadsAuthoredCurves) {
  // A key is time and value, optionally followed by two tangents.
  auto v = json::parse(R"({"keys": [[0, 0], [1, 2, 0, 0]], "postWrap": "loop"})");
  Curve c;
  LoadContext ctx("test");
  FieldCodec<Curve>::read(c, *v, ctx);
  ASSERT_TRUE(ctx.ok());
  EXPECT_EQ(c.length(), 2);
  EXPECT_NEAR(c.evaluate(0.5f), 1.0f, 1e-5);
  EXPECT_EQ(c.postWrap(), CurveWrap::Loop);
  for (auto* bad : {R"({"keys": [[0]]})", R"({"keys": [[0, "a"]]})", R"({})",
                    R"({"keys": [], "preWrap": "spin"})"}) {
    // A fresh context for each text, so an error from the one before cannot make this one fail.
    LoadContext e("test");
    FieldCodec<Curve>::read(c, *json::parse(bad), e);
    EXPECT_FALSE(e.ok()) << bad;
  }
}

TEST(GradientTest, BlendsColourAndAlphaKeysOverAClampedRange) {
  // Colour and alpha have separate keys, with the time last. Alpha falls from 1 to 0 by 0.5, so at
  // 0.25 it is 0.5 while the colour is a quarter of the way to blue.
  Gradient g({{{1, 0, 0}, 0}, {{0, 0, 1}, 1}}, {{1, 0}, {0, 0.5f}});
  struct Case {
    float t;
    glm::vec4 expected;
  };
  for (auto [t, expected] :
       {Case{0, {1, 0, 0, 1}}, Case{0.25f, {0.75f, 0, 0.25f, 0.5f}}, Case{1, {0, 0, 1, 0}},
        Case{-2, {1, 0, 0, 1}}, Case{3, {0, 0, 1, 0}}}) {
    glm::vec4 c = g.evaluate(t);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(c[i], expected[i], 1e-5) << "t " << t << " ch " << i;
  }
  g.setMode(GradientMode::Fixed);
  // Without blending, the next key at or after the time decides: blue from the key at 1 and alpha
  // 0 from the key at 0.5.
  EXPECT_EQ(g.evaluate(0.25f), glm::vec4(0, 0, 1, 0));
  EXPECT_EQ(Gradient().evaluate(0.4f), glm::vec4(1.0f));
}

TEST(GradientTest, ReadsAuthoredGradients) {
  // Authored alpha keys put the time first, the reverse of the constructor: alpha 0.5 at time 0.
  // Being the only one, it holds over the whole range.
  auto v = json::parse(R"({"colorKeys": [[0, 0, 0, 0], [1, 1, 1, 1]], "alphaKeys": [[0, 0.5]]})");
  Gradient g;
  LoadContext ctx("test");
  FieldCodec<Gradient>::read(g, *v, ctx);
  ASSERT_TRUE(ctx.ok());
  EXPECT_NEAR(g.evaluate(0.5f).r, 0.5f, 1e-5);
  EXPECT_NEAR(g.evaluate(0.9f).a, 0.5f, 1e-5);
  LoadContext bad("test");
  FieldCodec<Gradient>::read(g, *json::parse(R"({"colorKeys": [[0, 1]]})"), bad);
  EXPECT_FALSE(bad.ok());
}

} // namespace
} // namespace engine
