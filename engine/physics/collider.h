#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

class Rigidbody;

// Base of every collider component. A collider registers with the scene's physics world while
// it is enabled and its object active, and leaves it when switched off or destroyed. The world
// owns the Bullet objects made from it; the collider only carries the authored shape.
//
// Placement: colliders under a rigid body (on its object or below it) move with that body;
// others follow their own transform, which the physics world re-reads at every step. A collider
// flagged `isStatic` is level geometry: it is merged with the other static box and mesh
// colliders of its layer into one triangle mesh, and the navigation mesh is built from it.
// Main thread only.
class Collider : public Component {
public:
  enum class Shape { Box, Sphere, Capsule, Mesh };

  virtual Shape shape() const = 0;

  bool isTrigger() const { return m_isTrigger; }
  void setTrigger(bool trigger);
  bool isStatic() const { return m_isStatic; }
  void setStatic(bool isStatic);
  // Centre of the shape in the object's local space.
  glm::vec3 center() const { return m_center; }
  void setCenter(glm::vec3 c);

  // The rigid body this collider moves with, if any.
  Rigidbody* attachedRigidbody() const;
  // Whether a world point lies inside the shape (queries never hit a collider they start in).
  virtual bool containsPoint(glm::vec3 world) const = 0;

  // Bumped by every change of shape or flags; the physics world rebuilds what depends on it.
  uint64_t version() const { return m_version; }

  void onEnable() override;
  void onDisable() override;

  static void describe(ClassBuilder<Collider>& c);

protected:
  void changed();
  // The point in the shape's own frame (centre removed, object scale undone where it can be).
  glm::vec3 toShapeSpace(glm::vec3 world) const;

  bool m_isTrigger = false;
  bool m_isStatic = false;
  glm::vec3 m_center{0.0f};

private:
  uint64_t m_version = 0;
  // Asked per contact; the answer holds until the world's structure moves.
  mutable Rigidbody* m_rigidbody = nullptr;
  mutable uint64_t m_rigidbodyStructure = ~uint64_t{0};
};

} // namespace engine
