#pragma once

#include <glm/glm.hpp>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision.h"

namespace engine {

// A capsule (along Y) that moves by sweeping through the world instead of being simulated: it
// slides along walls, climbs steps up to `stepOffset`, walks up slopes up to `slopeLimit`
// degrees and keeps `skinWidth` away from what it touches. It is itself a collider that rays
// and triggers see, and it pushes nothing. Main thread only.
class CharacterController : public CapsuleCollider {
public:
  using Base = CapsuleCollider;

  CharacterController();

  // Moves by `delta` (world space) at once and reports what was touched.
  CollisionFlags move(glm::vec3 delta);
  // Moves at `speed` (units per second, horizontal) for one frame with gravity; true when
  // grounded afterwards.
  bool simpleMove(glm::vec3 speed);
  bool isGrounded() const { return hasFlag(m_flags, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return m_flags; }
  // Displacement of the last move over the frame time.
  glm::vec3 velocity() const { return m_velocity; }

  float slopeLimit() const { return m_slopeLimit; }
  void setSlopeLimit(float degrees) { m_slopeLimit = degrees; }
  float stepOffset() const { return m_stepOffset; }
  void setStepOffset(float h) { m_stepOffset = h < 0 ? 0 : h; }
  float skinWidth() const { return m_skinWidth; }
  void setSkinWidth(float w) { m_skinWidth = w < 0.001f ? 0.001f : w; }
  float minMoveDistance() const { return m_minMoveDistance; }
  void setMinMoveDistance(float d) { m_minMoveDistance = d < 0 ? 0 : d; }

  static void describe(ClassBuilder<CharacterController>& c);

private:
  struct Sweep;
  Sweep sweep(glm::vec3 from, glm::vec3 delta) const;
  // Horizontal part of a move; `feet` is the bottom of the capsule where the move began.
  glm::vec3 slide(glm::vec3 from, glm::vec3 delta, CollisionFlags& flags, float feet) const;

  float m_slopeLimit = 45.0f;
  float m_stepOffset = 0.3f;
  float m_skinWidth = 0.08f;
  float m_minMoveDistance = 0.001f;
  float m_simpleMoveFall = 0;
  CollisionFlags m_flags = CollisionFlags::None;
  glm::vec3 m_velocity{0.0f};
};

} // namespace engine
