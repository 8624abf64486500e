#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

enum class Space { Self, World };

// Placement of one object relative to its parent. Axes: +X right, +Y up, +Z forward; a positive
// yaw about +Y turns forward toward right, a positive pitch about +X turns it down. Euler angles
// are degrees, applied Z, then X, then Y, and read back each in [0, 360).
// Owned by its object. World values are computed through the parent chain and kept until this
// transform or one above it changes (a move, a new parent): a change marks the subtree's kept
// values stale, and the next read computes them again in the same way.
class Transform {
public:
  explicit Transform(GameObject& owner) : m_owner(owner) {}

  GameObject& gameObject() const { return m_owner; }
  Transform* parent() const;

  glm::vec3 localPosition() const { return m_position; }
  void setLocalPosition(glm::vec3 p);
  glm::quat localRotation() const { return m_rotation; }
  void setLocalRotation(glm::quat q);
  glm::vec3 localScale() const { return m_scale; }
  void setLocalScale(glm::vec3 s);
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 position() const;
  void setPosition(glm::vec3 p);
  glm::quat rotation() const;
  void setRotation(glm::quat q);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(glm::vec3 degrees);
  // Product of the scales up the chain (ignores skew).
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  void setForward(glm::vec3 direction);

  void translate(glm::vec3 delta, Space space = Space::Self);
  void rotate(glm::vec3 axis, float degrees, Space space = Space::Self);
  void rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
  void rotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
  void lookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

  glm::vec3 transformPoint(glm::vec3 local) const;
  glm::vec3 inverseTransformPoint(glm::vec3 world) const;
  glm::vec3 transformDirection(glm::vec3 local) const;
  glm::vec3 inverseTransformDirection(glm::vec3 world) const;
  // Rotation and scale without translation.
  glm::vec3 transformVector(glm::vec3 local) const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;

  // Moving a transform teleports whatever follows it (a physics body); the physics layer
  // watches this counter.
  uint64_t changeCount() const { return m_changes; }
  // From now on every change of this transform also moves the world's watched-move count, so
  // that a watcher of many transforms (the merged static geometry) can tell in one comparison
  // that none of them moved.
  void watchMoves() { m_watched = true; }
  // Engine-internal: the object's parent changed, so the kept world values of its subtree are
  // stale.
  void parentChanged() { invalidateWorld(); }

private:
  GameObject& m_owner;
  glm::vec3 m_position{0.0f};
  glm::quat m_rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 m_scale{1.0f};
  uint64_t m_changes = 0;
  bool m_watched = false;
  // Kept world values; a valid one implies the parent's of the same kind is valid, so a stale
  // transform has a stale subtree and marking can stop there.
  mutable glm::mat4 m_world{1.0f};
  mutable glm::mat4 m_worldInverse{1.0f};
  mutable glm::quat m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool m_worldValid = false;
  mutable bool m_worldInverseValid = false;
  mutable bool m_worldRotationValid = false;
  void changed();
  void invalidateWorld();
};

} // namespace engine
