#pragma once

#include <cstdint>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Scalar, vector and rotation helpers shared by the engine and the game. Pure functions, any
// thread.
//
// Coordinate convention: an object's local +X is right, +Y is up and +Z is forward. Vectors are
// plain glm vectors and rotations plain glm quaternions (so `q * v` rotates v and `q1 * q2`
// applies q2 first). Angles are in degrees unless a name says otherwise. A positive yaw about +Y
// turns forward (0, 0, 1) towards right (1, 0, 0), i.e. clockwise seen from above; a positive
// pitch about +X turns forward downwards; a positive roll about +Z turns right upwards.
namespace engine::mathf {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

float clamp(float value, float min, float max);
int clamp(int value, int min, int max);
float clamp01(float value);

// t is clamped to [0, 1].
float lerp(float a, float b, float t);
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t);
float lerpUnclamped(float a, float b, float t);
glm::vec3 lerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float value);
// Interpolates along the shortest way round; t is clamped to [0, 1].
float lerpAngle(float a, float b, float t);

// Steps towards target by at most maxDelta and never overshoots.
float moveTowards(float current, float target, float maxDelta);
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
float moveTowardsAngle(float current, float target, float maxDelta);

// Wraps t into [0, length]; 0 for a length that is not positive.
float repeat(float t, float length);
// Runs 0 -> length -> 0 as t grows.
float pingPong(float t, float length);
// Shortest signed difference from current to target, in (-180, 180].
float deltaAngle(float current, float target);

// Critically damped spring towards target reaching it in about smoothTime seconds; it never
// overshoots. The caller keeps velocity between calls. The engine clock lives elsewhere, so the
// step is always passed in (kInfinity for no speed limit); a step that is not positive changes
// nothing.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime);
glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float maxSpeed, float deltaTime);

// Equal within a tolerance that scales with the magnitudes.
bool approximately(float a, float b);

// Rotation of degrees about axis (normalised here; a zero axis gives the identity).
glm::quat angleAxis(float degrees, const glm::vec3& axis);
// Pitch x about +X, yaw y about +Y, roll z about +Z, applied roll first, then pitch, then yaw:
// q = qy * qx * qz.
glm::quat euler(const glm::vec3& degrees);
glm::quat euler(float x, float y, float z);
// Inverse of euler: each angle in [0, 360). At gimbal lock (pitch of +-90) the roll is 0.
glm::vec3 eulerAngles(const glm::quat& rotation);
// Rotation whose forward (+Z) is along forward and whose up is as close to up as possible.
// A zero forward gives the identity; an up parallel to forward falls back to the shortest turn.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
// Shortest-path spherical interpolation; t is clamped to [0, 1].
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat slerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
// Angle in degrees of the turn from a to b, in [0, 180].
float angle(const glm::quat& a, const glm::quat& b);
glm::quat inverse(const glm::quat& rotation);

// Angle in degrees between two directions, in [0, 180]; 0 when |a|*|b| < 1e-15.
float angle(const glm::vec3& a, const glm::vec3& b);
// Unit vector, or zero when the length is 1e-5 or less.
glm::vec3 normalizeSafe(const glm::vec3& v);
glm::vec2 normalizeSafe(const glm::vec2& v);

// Sum clamped to the int32 range instead of wrapping.
int32_t saturatingAdd(int32_t a, int32_t b);

} // namespace engine::mathf
