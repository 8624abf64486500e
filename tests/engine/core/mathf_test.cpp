/*
 * Checks the scalar, angle, vector and rotation helpers of engine::mathf against values worked out
 * by hand, with angles in degrees. Two helpers carry the looser comparisons: expectNear goes
 * component by component, and expectSameRotation ignores a quaternion's sign. EXPECT_EQ marks
 * results that must land exactly, such as a clamped end or a reached target. The smoothing tests
 * run frame loops in which smoothDamp updates the caller's velocity, so one variable has to be
 * handed on from frame to frame.
 */
#include "engine/core/mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::mathf {
namespace {

// Floats between 256 and 512 lie about 3e-5 apart, so this leaves roughly three steps of rounding
// for angles near 360.
constexpr float kEps = 1e-4f;

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// Same rotation, whichever sign the quaternion has.
void expectSameRotation(const glm::quat& actual, const glm::quat& expected) {
  // Unit quaternions for one rotation have a dot product of 1 or -1, hence the fabs. The product
  // is the cosine of half the angle between them, so a tolerance of 1e-5 still accepts a
  // difference of about half a degree.
  EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

TEST(Mathf, ScalarInterpolation) {
  EXPECT_EQ(clamp(5.0f, 0.0f, 1.0f), 1.0f);
  EXPECT_EQ(clamp(-3, 0, 10), 0);
  EXPECT_EQ(clamp01(-0.5f), 0.0f);
  EXPECT_EQ(lerp(2.0f, 4.0f, 0.5f), 3.0f);
  EXPECT_EQ(lerp(2.0f, 4.0f, 2.0f), 4.0f);
  EXPECT_EQ(lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_EQ(lerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
  expectNear(lerp(glm::vec3(0), glm::vec3(2, 4, 6), 1.5f), glm::vec3(2, 4, 6));
  EXPECT_EQ(inverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_EQ(inverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
  // A range of no length would divide 0 by 0; the result has to be 0, not NaN.
  EXPECT_EQ(inverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
}

TEST(Mathf, AnglesTakeTheShortWay) {
  struct Case {
    float current;
    float target;
    float expected;
  };
  // A half turn counts as +180 from either side, so 0 to -180 gives 180 too, while 0 to 181 flips
  // to -179. Whole turns drop out: 540 becomes 180.
  for (auto [current, target, expected] :
       {Case{10, 30, 20}, Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180},
        Case{0, -180, 180}, Case{0, 540, 180}, Case{720, 0, 0}, Case{-90, 90, 180},
        Case{0, 181, -179}}) {
    const float delta = deltaAngle(current, target);
    EXPECT_NEAR(delta, expected, kEps) << current << " -> " << target;
    EXPECT_GT(delta, -180.0f);
    EXPECT_LE(delta, 180.0f);
  }
  // The result continues from the current angle without wrapping: 350 + 20 * 0.5 is 360, not 0. On
  // the next line t is held to 1, which gives 10 - 20 = -10.
  EXPECT_NEAR(lerpAngle(350.0f, 10.0f, 0.5f), 360.0f, kEps);
  EXPECT_NEAR(lerpAngle(10.0f, 350.0f, 2.0f), -10.0f, kEps);
  EXPECT_NEAR(moveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, kEps);
  EXPECT_EQ(moveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
}

TEST(Mathf, MoveTowardsNeverOvershoots) {
  EXPECT_EQ(moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_EQ(moveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  EXPECT_EQ(moveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  expectNear(moveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 2.5f), glm::vec3(1.5f, 2.0f, 0));
  EXPECT_EQ(moveTowards(glm::vec3(1), glm::vec3(1.5f, 1, 1), 2.0f), glm::vec3(1.5f, 1, 1));
  // Start and target coincide, so scaling by step over distance would be 0 / 0; the point must
  // come back unchanged.
  EXPECT_EQ(moveTowards(glm::vec3(1), glm::vec3(1), 0.0f), glm::vec3(1));
}

TEST(Mathf, RepeatAndPingPong) {
  struct Case {
    float t;
    float repeated;
    float pingPonged;
  };
  // With length 2, pingPong has a period of 4: 2.5 is half a unit into the way back, giving 1.5. A
  // negative t wraps upwards, so repeat turns -0.5 into 1.5, where std::fmod would give -0.5.
  for (auto [t, repeated, pingPonged] :
       {Case{0.5f, 0.5f, 0.5f}, Case{2.5f, 0.5f, 1.5f}, Case{-0.5f, 1.5f, 0.5f},
        Case{4.0f, 0.0f, 0.0f}, Case{3.0f, 1.0f, 1.0f}}) {
    EXPECT_NEAR(repeat(t, 2.0f), repeated, kEps) << t;
    EXPECT_NEAR(pingPong(t, 2.0f), pingPonged, kEps) << t;
  }
  EXPECT_EQ(repeat(5.0f, 0.0f), 0.0f);
}

TEST(Mathf, SmoothDampSettlesOnTargetWithoutOvershoot) {
  float position = 0.0f;
  float velocity = 0.0f;
  float previous = position;
  for (int frame = 0; frame < 300; ++frame) {
    position = smoothDamp(position, 10.0f, velocity, 0.3f, kInfinity, 1.0f / 60.0f);
    ASSERT_LE(position, 10.0f);
    ASSERT_GE(position, previous);
    previous = position;
  }
  EXPECT_NEAR(position, 10.0f, 1e-3f);
  EXPECT_NEAR(velocity, 0.0f, 1e-2f);
  // After about one smooth time most of the way is covered, but not all of it.
  float half = 0.0f;
  float halfVelocity = 0.0f;
  // 18 frames of 1/60 s make 0.3 s, exactly one smooth time.
  for (int frame = 0; frame < 18; ++frame) {
    half = smoothDamp(half, 10.0f, halfVelocity, 0.3f, kInfinity, 1.0f / 60.0f);
  }
  EXPECT_GT(half, 4.0f);
  EXPECT_LT(half, 9.0f);
}

TEST(Mathf, SmoothDampRespectsMaxSpeedAndZeroStep) {
  float velocity = 0.0f;
  float position = 0.0f;
  // At speed 5 a step of 0.1 s may cover 0.5, so 60 steps get about 30 of the 1000 at most and the
  // limit stays in force throughout.
  for (int frame = 0; frame < 60; ++frame) {
    const float next = smoothDamp(position, 1000.0f, velocity, 0.1f, 5.0f, 0.1f);
    EXPECT_LE(next - position, 5.0f * 0.1f + 1e-4f);
    position = next;
  }
  // A zero time step must change neither position nor velocity; a velocity taken as distance over
  // time would divide by zero here.
  velocity = 3.0f;
  EXPECT_EQ(smoothDamp(1.0f, 5.0f, velocity, 0.3f, kInfinity, 0.0f), 1.0f);
  EXPECT_EQ(velocity, 3.0f);
}

TEST(Mathf, SmoothDampAngleCrossesZero) {
  float angleNow = 350.0f;
  float velocity = 0.0f;
  for (int frame = 0; frame < 300; ++frame) {
    angleNow = smoothDampAngle(angleNow, 10.0f, velocity, 0.2f, kInfinity, 1.0f / 60.0f);
    ASSERT_GE(angleNow, 349.9f); // Goes up through 360, never back down the long way.
  }
  // The angle ends near 370 rather than 10, so the wrapped difference is compared.
  EXPECT_NEAR(deltaAngle(angleNow, 10.0f), 0.0f, 1e-2f);
}

TEST(Mathf, SmoothDampVectorSettlesWithoutOvershoot) {
  const glm::vec3 target(3, -4, 12);
  glm::vec3 position(0);
  glm::vec3 velocity(0);
  for (int frame = 0; frame < 400; ++frame) {
    position = smoothDamp(position, target, velocity, 0.25f, kInfinity, 1.0f / 30.0f);
    // The target is 13 from the origin (9 + 16 + 144 = 169), so a greater length means it was
    // overshot.
    ASSERT_LE(glm::length(position), 13.0f + 1e-4f);
  }
  expectNear(position, target, 1e-3f);
  velocity = glm::vec3(0);
  const glm::vec3 limited = smoothDamp(glm::vec3(0), target, velocity, 0.1f, 2.0f, 0.1f);
  EXPECT_LE(glm::length(limited), 0.2f + 1e-4f);
}

TEST(Mathf, Approximately) {
  EXPECT_TRUE(approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(approximately(0.1f + 0.2f, 0.3f));
  // The tolerance grows with the size of the numbers: 0.5 is accepted at a million, while 0.001 is
  // refused at 1 and 1e-6 next to zero.
  EXPECT_TRUE(approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(approximately(1.0f, 1.001f));
  EXPECT_FALSE(approximately(0.0f, 1e-6f));
}

TEST(MathfRotation, YawTurnsForwardToRightAndPitchTurnsItDown) {
  const glm::vec3 forward(0, 0, 1);
  expectNear(euler(0, 90, 0) * forward, glm::vec3(1, 0, 0));
  expectNear(angleAxis(90, glm::vec3(0, 1, 0)) * forward, glm::vec3(1, 0, 0));
  expectNear(euler(90, 0, 0) * forward, glm::vec3(0, -1, 0));
  expectNear(euler(0, 0, 90) * glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
  expectNear(euler(0, 180, 0) * forward, glm::vec3(0, 0, -1));
}

TEST(MathfRotation, EulerAppliesRollThenPitchThenYaw) {
  const glm::vec3 degrees(30, 40, 50);
  // The rightmost factor of a quaternion product acts first. Three different angles make a swapped
  // axis or order show.
  const glm::quat expected = angleAxis(40, glm::vec3(0, 1, 0)) * angleAxis(30, glm::vec3(1, 0, 0)) *
                             angleAxis(50, glm::vec3(0, 0, 1));
  expectSameRotation(euler(degrees), expected);
  // Roll about the object's own forward leaves where it points unchanged.
  expectNear(euler(20, 70, 0) * glm::vec3(0, 0, 1), euler(20, 70, 130) * glm::vec3(0, 0, 1));
}

TEST(MathfRotation, EulerAnglesRoundTrip) {
  // Pitches stay less than 90 degrees from level, since a steeper one has a second description:
  // pitch 100 alone is the same rotation as pitch 80 with yaw and roll 180.
  const glm::vec3 table[] = {{0, 0, 0},      {10, 20, 30},   {45, 0, 0},     {0, 270, 0},
                             {0, 0, 359},    {300, 120, 15}, {80, 200, 300}, {280, 10, 190},
                             {1, 359, 0.5f}, {89, 45, 10},   {271, 30, 60},  {0, 180, 180}};
  for (const glm::vec3& degrees : table) {
    const glm::vec3 back = eulerAngles(euler(degrees));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
      // Compared by wrapped difference, as 359.99 is a good answer for 0.
      EXPECT_NEAR(deltaAngle(back[i], degrees[i]), 0.0f, 2e-2f)
          << degrees.x << "," << degrees.y << "," << degrees.z << " axis " << i;
    }
  }
}

TEST(MathfRotation, EulerAnglesNormaliseAndSurviveGimbalLock) {
  expectNear(eulerAngles(euler(-10, -90, 370)), glm::vec3(350, 270, 10), 1e-2f);
  // At a straight-down pitch yaw and roll are one axis; the decomposition must still rebuild
  // the same rotation.
  const glm::quat locked = euler(90, 30, 20);
  const glm::vec3 back = eulerAngles(locked);
  EXPECT_NEAR(back.x, 90.0f, 1e-2f);
  // Roll is pinned to zero and yaw takes up both turns; at this pitch they oppose each other,
  // leaving 30 - 20 = 10.
  EXPECT_EQ(back.z, 0.0f);
  expectSameRotation(euler(back), locked);
}

TEST(MathfRotation, LookRotation) {
  struct Case {
    glm::vec3 forward;
    glm::vec3 up;
  };
  for (auto [forward, up] :
       {Case{{1, 0, 0}, {0, 1, 0}}, Case{{0, 0, -1}, {0, 1, 0}}, Case{{1, 1, 1}, {0, 1, 0}},
        Case{{0, -2, 1}, {0, 1, 0}}, Case{{0, 1, 0}, {0, 1, 0}}, Case{{0, 0, -1}, {0, 0, 1}},
        Case{{3, 0, 0}, {0, 0, 1}}}) {
    const glm::quat q = lookRotation(forward, up);
    expectNear(q * glm::vec3(0, 0, 1), glm::normalize(forward));
    // The object's up leans towards the requested up and stays square to the forward.
    const glm::vec3 objectUp = q * glm::vec3(0, 1, 0);
    EXPECT_NEAR(glm::dot(objectUp, glm::normalize(forward)), 0.0f, kEps);
    // When up is parallel to forward there is no side to lean towards, so that pair is held only
    // to the direction and the right angle.
    if (glm::length(glm::cross(up, forward)) > 1e-3f) {
      EXPECT_GT(glm::dot(objectUp, up), 0.0f);
    }
  }
  expectSameRotation(lookRotation(glm::vec3(1, 0, 0)), euler(0, 90, 0));
  expectSameRotation(lookRotation(glm::vec3(0)), glm::quat(1, 0, 0, 0));
}

TEST(MathfRotation, SlerpAndAngles) {
  const glm::quat a = euler(0, 0, 0);
  const glm::quat b = euler(0, 90, 0);
  expectSameRotation(slerp(a, b, 0.5f), euler(0, 45, 0));
  expectSameRotation(slerp(a, b, 3.0f), b);
  expectSameRotation(slerp(a, b, -1.0f), a);
  // The far sign of the same rotation still blends the short way.
  expectSameRotation(slerp(a, -b, 0.5f), euler(0, 45, 0));
  EXPECT_NEAR(angle(a, b), 90.0f, 1e-3f);
  EXPECT_NEAR(angle(b, -b), 0.0f, 1e-3f);
  EXPECT_NEAR(angle(euler(0, 10, 0), euler(0, 350, 0)), 20.0f, 1e-2f);
  expectSameRotation(b * inverse(b), glm::quat(1, 0, 0, 0));
  expectSameRotation(angleAxis(30, glm::vec3(0)), glm::quat(1, 0, 0, 0));
}

TEST(MathfVector, AngleAndNormalize) {
  EXPECT_NEAR(angle(glm::vec3(1, 0, 0), glm::vec3(0, 5, 0)), 90.0f, kEps);
  EXPECT_NEAR(angle(glm::vec3(1, 0, 0), glm::vec3(-2, 0, 0)), 180.0f, kEps);
  EXPECT_NEAR(angle(glm::vec3(1, 1, 0), glm::vec3(1, 1, 0)), 0.0f, 1e-2f);
  EXPECT_EQ(angle(glm::vec3(0), glm::vec3(1, 0, 0)), 0.0f);
  EXPECT_EQ(angle(glm::vec3(1e-8f, 0, 0), glm::vec3(1e-8f, 0, 0)), 0.0f);
  expectNear(normalizeSafe(glm::vec3(0, 3, 4)), glm::vec3(0, 0.6f, 0.8f));
  EXPECT_EQ(normalizeSafe(glm::vec3(1e-5f, 0, 0)), glm::vec3(0));
  EXPECT_EQ(normalizeSafe(glm::vec3(0)), glm::vec3(0));
  EXPECT_EQ(normalizeSafe(glm::vec2(0, 1e-6f)), glm::vec2(0));
}

TEST(Mathf, SaturatingAdd) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    int32_t a;
    int32_t b;
    int32_t expected;
  };
  // Signed overflow is undefined in C++, so the sum has to be limited without first being computed
  // in 32 bits. kMin + kMax fits and stays -1.
  for (auto [a, b, expected] : {Case{1, 2, 3}, Case{kMax, 1, kMax}, Case{kMax - 5, 10, kMax},
                                Case{kMin, -1, kMin}, Case{kMin, kMax, -1}, Case{-5, 3, -2}}) {
    EXPECT_EQ(saturatingAdd(a, b), expected) << a << " + " << b;
  }
}

} // namespace
} // namespace engine::mathf
