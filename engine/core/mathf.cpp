/*
 * Blends, steps, springs and converts angles and rotations. Nothing is stored between calls: the
 * spring velocity lives with the caller and is updated by reference. The angle helpers form a
 * chain in which repeat wraps a difference, deltaAngle folds it to the short way round, and the
 * angle versions of lerp, moveTowards and smoothDamp apply that to the current angle. Their
 * results can therefore leave [0, 360).
 */
#include "engine/core/mathf.h"

#include <algorithm>
#include <cmath>

namespace engine::mathf {

namespace {

constexpr double kDegPerRad = 57.29577951308232;
constexpr double kRadPerDeg = 0.017453292519943295;

// The exponential decay of a critically damped spring, approximated by a cheap polynomial.
float springDecay(float omega, float deltaTime) {
  // With smoothTime 0.5 the callers pass omega 4, so a step of 0.25 gives x = 1 and a decay of 1 /
  // 2.715, about 0.368. For x >= 0 the factor never exceeds 1, however long the step.
  const float x = omega * deltaTime;
  return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

double wrapDegrees(double degrees) {
  // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 on the next line.
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  // A tiny negative angle plus 360 can round up to exactly 360.
  if (wrapped >= 360.0) wrapped = 0.0;
  return wrapped;
}

} // namespace

// Both comparisons are false for a NaN value, so it passes through unchanged.
float clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float clamp01(float value) {
  return clamp(value, 0.0f, 1.0f);
}

float lerp(float a, float b, float t) {
  return a + (b - a) * clamp01(t);
}
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) {
  return a + (b - a) * clamp01(t);
}
float lerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
glm::vec3 lerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) {
  return a + (b - a) * t;
}

float inverseLerp(float a, float b, float value) {
  // Guards the division. A descending range works too: a = 10, b = 0, value = 2.5 gives -7.5 / -10
  // = 0.75.
  if (a == b) return 0.0f;
  return clamp01((value - a) / (b - a));
}

float lerpAngle(float a, float b, float t) {
  return a + deltaAngle(a, b) * clamp01(t);
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
  const glm::vec3 toTarget = target - current;
  const float distance = glm::length(toTarget);
  // The zero test matters for a negative maxDelta, where the division below would otherwise give
  // NaN at the target.
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + toTarget / distance * maxDelta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = deltaAngle(current, target);
  // Within reach, target comes back as given: from 350 to 10 a maxDelta of 30 gives 10, while 15
  // gives 365.
  if (std::fabs(delta) <= maxDelta) return target;
  return moveTowards(current, current + delta, maxDelta);
}

float repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  // floor rounds down for negatives as well, so t = -30 with length 360 gives -30 + 360 = 330. The
  // clamp catches rounding that lands just outside the range.
  return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
  const float wrapped = repeat(t, length * 2.0f);
  // With length 5, t = 7 gives 5 - |7 - 5| = 3, on the way back down.
  return length - std::fabs(wrapped - length);
}

float deltaAngle(float current, float target) {
  float delta = repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20. Half a turn stays +180 in
  // either direction.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  // The negated test also stops a NaN step. velocity is left alone, so a paused frame keeps the
  // motion.
  if (!(deltaTime > 0.0f)) return current;
  // Keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float decay = springDecay(omega, deltaTime);
  // target is overwritten below by the speed limit, so the real one is kept for the overshoot
  // test.
  const float goal = target;
  // Limiting the distance limits the speed the spring can build up.
  const float maxChange = maxSpeed * smoothTime;
  const float change = clamp(current - target, -maxChange, maxChange);
  target = current - change;
  // From 0 to 10 at rest, with omega 4 and a step of 0.25, change and temp are both -10; velocity
  // becomes 40 * 0.368 = 14.7 and output 10 - 20 * 0.368 = 2.6.
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((goal - current > 0.0f) == (output > goal)) {
    output = goal;
    velocity = 0.0f;
  }
  return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
  // Aims at the equivalent of target nearest to current, such as 370 when going from 350 to 10.
  return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, maxSpeed,
                    deltaTime);
}

glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float decay = springDecay(omega, deltaTime);
  const glm::vec3 goal = target;
  glm::vec3 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float distance = glm::length(change);
  // Scales the whole offset instead of each axis, so the limit keeps the direction.
  if (distance > maxChange && distance > 0.0f) change = change / distance * maxChange;
  const glm::vec3 limitedTarget = current - change;
  const glm::vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 output = limitedTarget + (change + temp) * decay;
  // A positive dot product means the output lies beyond the goal along the direction of travel.
  if (glm::dot(goal - current, output - goal) > 0.0f) {
    output = goal;
    velocity = glm::vec3(0.0f);
  }
  return output;
}

bool approximately(float a, float b) {
  // The lower bound keeps the tolerance above zero when both values are 0, because the comparison
  // below is strict.
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                   std::numeric_limits<float>::min() * 8.0f);
  return std::fabs(b - a) < tolerance;
}

glm::quat angleAxis(float degrees, const glm::vec3& axis) {
  const float length = glm::length(axis);
  if (!(length > 0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::angleAxis(glm::radians(degrees), axis / length);
}

glm::quat euler(const glm::vec3& degrees) {
  const glm::dvec3 half = glm::dvec3(degrees) * (kRadPerDeg * 0.5);
  const glm::dquat qx(std::cos(half.x), std::sin(half.x), 0.0, 0.0);
  const glm::dquat qy(std::cos(half.y), 0.0, std::sin(half.y), 0.0);
  const glm::dquat qz(std::cos(half.z), 0.0, 0.0, std::sin(half.z));
  return glm::quat(qy * qx * qz);
}

glm::quat euler(float x, float y, float z) {
  return euler(glm::vec3(x, y, z));
}

glm::vec3 eulerAngles(const glm::quat& rotation) {
  // For R = Ry * Rx * Rz: m12 = -sin(x), m02 / m22 = tan(y), m10 / m11 = tan(z) (row, column).
  const glm::dquat q = glm::normalize(glm::dquat(rotation));
  const glm::dmat3 m = glm::mat3_cast(q); // Column-major: m[column][row].
  const double sinX = std::clamp(-m[2][1], -1.0, 1.0);
  double x = std::asin(sinX);
  double y = 0.0;
  double z = 0.0;
  // Near a pitch of +-90 both arguments of each atan2 shrink towards 0, so yaw and roll can't be
  // told apart.
  if (std::fabs(sinX) < 1.0 - 1e-6) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Yaw and roll share one axis here; all of it goes to the yaw.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return glm::vec3(static_cast<float>(wrapDegrees(x * kDegPerRad)),
                   static_cast<float>(wrapDegrees(y * kDegPerRad)),
                   static_cast<float>(wrapDegrees(z * kDegPerRad)));
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float forwardLength = glm::length(forward);
  if (!(forwardLength > 1e-6f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 f = forward / forwardLength;
  const glm::vec3 side = glm::cross(up, f);
  const float sideLength = glm::length(side);
  if (!(sideLength > 1e-6f)) {
    // No usable up: take the shortest turn from +Z onto the forward direction.
    const glm::vec3 base(0.0f, 0.0f, 1.0f);
    // For a half turn the formula below would normalise a near-zero quaternion, so the turn is
    // made about +Y.
    if (glm::dot(base, f) < -0.999999f) return glm::quat(0.0f, 0.0f, 1.0f, 0.0f);
    const glm::vec3 axis = glm::cross(base, f);
    // This is the half-angle quaternion scaled by 2 cos(half angle), so normalising it is enough.
    const glm::quat q(1.0f + glm::dot(base, f), axis.x, axis.y, axis.z);
    return glm::normalize(q);
  }
  const glm::vec3 r = side / sideLength;
  const glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) {
  return slerpUnclamped(a, b, clamp01(t));
}

glm::quat slerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
  // glm::slerp takes the short way and falls back to a linear blend for nearly equal inputs.
  return glm::normalize(glm::slerp(a, b, t));
}

float angle(const glm::quat& a, const glm::quat& b) {
  // q and -q are the same rotation; without the absolute value, equal rotations could read as 360
  // degrees apart.
  const float dot = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  if (dot > 1.0f - 1e-6f) return 0.0f;
  return static_cast<float>(2.0 * std::acos(static_cast<double>(dot)) * kDegPerRad);
}

glm::quat inverse(const glm::quat& rotation) {
  return glm::inverse(rotation);
}

float angle(const glm::vec3& a, const glm::vec3& b) {
  const double denominator = std::sqrt(static_cast<double>(glm::dot(a, a)) * glm::dot(b, b));
  if (denominator < 1e-15) return 0.0f;
  const double cosine = std::clamp(static_cast<double>(glm::dot(a, b)) / denominator, -1.0, 1.0);
  return static_cast<float>(std::acos(cosine) * kDegPerRad);
}

glm::vec3 normalizeSafe(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

glm::vec2 normalizeSafe(const glm::vec2& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec2(0.0f);
}

int32_t saturatingAdd(int32_t a, int32_t b) {
  // The sum is formed in 64 bits because signed 32-bit overflow is undefined: 2147483647 + 1 is
  // clamped back to 2147483647.
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

} // namespace engine::mathf
