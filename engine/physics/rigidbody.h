#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/physics/collision.h"
#include "engine/scene/component.h"

namespace engine {

namespace physics_detail {
struct BodyRecord;
}

// Axes a rigid body may not move or turn along (bit set).
enum class RigidbodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

// A body simulated by the physics world. Its shape is the colliders on its object and below it
// (those without a rigid body of their own); its centre of mass is the object's origin. After
// each physics step the world writes the body's placement to the object's transform; moving
// the transform in between teleports the body (keeping its velocity), so a body parented under
// a moving object follows it. A kinematic body is moved only by its transform and pushes
// others. Velocity writes take effect at once and read back as written.
// Main thread only.
class Rigidbody : public Component {
public:
  Rigidbody() = default;
  ~Rigidbody() override;

  float mass() const { return m_mass; }
  void setMass(float mass);
  float drag() const { return m_drag; }
  void setDrag(float drag);
  float angularDrag() const { return m_angularDrag; }
  void setAngularDrag(float drag);
  bool useGravity() const { return m_useGravity; }
  void setUseGravity(bool use);
  bool isKinematic() const { return m_isKinematic; }
  void setKinematic(bool kinematic);
  bool freezeRotation() const;
  void setFreezeRotation(bool freeze);
  RigidbodyConstraints constraints() const { return m_constraints; }
  void setConstraints(RigidbodyConstraints c);
  // Radians per second; the spin is clamped to it after each step.
  float maxAngularVelocity() const { return m_maxAngularVelocity; }
  void setMaxAngularVelocity(float v);

  glm::vec3 velocity() const;
  void setVelocity(glm::vec3 v);
  // Radians per second about each world axis.
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(glm::vec3 w);
  glm::vec3 position() const;
  // World position of the centre of mass (the object's origin).
  glm::vec3 worldCenterOfMass() const { return position(); }

  void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(glm::vec3 force, glm::vec3 point, ForceMode mode = ForceMode::Force);
  void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  // Pushes away from `centre` (lowered by `upwardsModifier` so that the push also lifts), with
  // the force falling off linearly to 0 at `radius` (no fall-off when the radius is 0). A body
  // farther than the radius is untouched.
  void addExplosionForce(float force, glm::vec3 centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  bool isSleeping() const;
  void sleep();
  void wakeUp();

  void onEnable() override;
  void onDisable() override;

  static void describe(ClassBuilder<Rigidbody>& c);

  // Engine-internal: the Bullet body this component drives (null until the world built it).
  void bind(physics_detail::BodyRecord* record);
  physics_detail::BodyRecord* record() const { return m_record; }
  uint64_t version() const { return m_version; }

private:
  void changed();
  void applyLive();
  float inverseMass() const { return m_isKinematic || m_mass <= 0 ? 0.0f : 1.0f / m_mass; }

  float m_mass = 1.0f;
  float m_drag = 0.0f;
  float m_angularDrag = 0.05f;
  bool m_useGravity = true;
  bool m_isKinematic = false;
  RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
  float m_maxAngularVelocity = 7.0f;
  // Held until the body exists.
  glm::vec3 m_velocity{0.0f};
  glm::vec3 m_angularVelocity{0.0f};
  glm::vec3 m_pendingForce{0.0f};
  glm::vec3 m_pendingTorque{0.0f};
  bool m_sleepRequested = false;

  physics_detail::BodyRecord* m_record = nullptr;
  uint64_t m_version = 0;
};

} // namespace engine
