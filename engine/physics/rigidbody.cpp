/*
 * Gives a scene component control of a Bullet rigid body and keeps enough state to work while no
 * body is bound. Enabling and disabling register it with the physics world, and bind() attaches or
 * drops the body. Settings are stored first, then either pushed straight into the live body by
 * applyLive() or reported to the world through changed(). Velocities, continuous forces and a
 * sleep request made before binding wait in members until bind() replays them; once bound, motion
 * is read from Bullet.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_bridge.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/clock.h"
#include "engine/scene/game_object.h"

namespace engine {

using namespace physics_detail;

namespace {
// A set bit yields factor 0 for its axis and a clear bit yields 1. Constraints of 4 tested against
// 2, 4, 8 give (1, 0, 1), which blocks Y only.
btVector3 axisFactor(RigidbodyConstraints c, unsigned x, unsigned y, unsigned z) {
  auto bits = static_cast<unsigned>(c);
  return btVector3(bits & x ? 0 : 1, bits & y ? 0 : 1, bits & z ? 0 : 1);
}

// Bullet damps by (1 - d)^dt; drag here slows by 1 / (1 + drag·dt) per step.
float dampingFor(float drag) {
  if (drag <= 0) return 0;
  double dt = Clock::kFixedDeltaTime;
  // Solves (1 - d)^dt = 1 / (1 + dt·drag) for d. With a step of 0.02 and drag 1, for example, d =
  // 1 - (1 / 1.02)^50, about 0.63. The match holds only when the simulation steps by the same dt.
  return float(std::clamp(1.0 - std::pow(1.0 / (1.0 + dt * drag), 1.0 / dt), 0.0, 1.0));
}
} // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::describe(ClassBuilder<Rigidbody>& c) {
  c.field("mass", &Rigidbody::m_mass)
      .field("drag", &Rigidbody::m_drag)
      .field("angularDrag", &Rigidbody::m_angularDrag)
      .field("useGravity", &Rigidbody::m_useGravity)
      .field("isKinematic", &Rigidbody::m_isKinematic)
      .field("constraints", &Rigidbody::m_constraints)
      .field("maxAngularVelocity", &Rigidbody::m_maxAngularVelocity)
      .field("velocity", &Rigidbody::m_velocity);
}

void Rigidbody::onEnable() {
  if (auto* w = World::get().system<PhysicsWorld>()) w->addBody(*this);
}

void Rigidbody::onDisable() {
  if (auto* w = World::get().system<PhysicsWorld>()) w->removeBody(*this);
}

// The version rises even while the component is inactive, but the world is told only when it is
// active.
void Rigidbody::changed() {
  ++m_version;
  if (!gameObject() || !isActiveAndEnabled()) return;
  if (auto* w = World::get().system<PhysicsWorld>()) w->bodyChanged(*this);
}

void Rigidbody::bind(BodyRecord* record) {
  // Must run before m_record is overwritten, as the old body is the only source of the current
  // motion.
  if (m_record && m_record->rigid && !record) {
    // Keep the motion for the body that replaces this one.
    m_velocity = toGlm(m_record->rigid->getLinearVelocity());
    m_angularVelocity = toGlm(m_record->rigid->getAngularVelocity());
  }
  m_record = record;
  if (!m_record || !m_record->rigid) return;
  btRigidBody& b = *m_record->rigid;
  // Bullet multiplies applied forces and torques by the axis factors, so these must be set before
  // the pending ones are replayed below.
  applyLive();
  b.setLinearVelocity(toBt(m_velocity));
  b.setAngularVelocity(toBt(m_angularVelocity));
  if (m_pendingForce != glm::vec3(0.0f)) b.applyCentralForce(toBt(m_pendingForce));
  if (m_pendingTorque != glm::vec3(0.0f)) b.applyTorque(toBt(m_pendingTorque));
  // Cleared so that a later bind does not apply the same push again.
  m_pendingForce = m_pendingTorque = glm::vec3(0.0f);
  if (m_sleepRequested) {
    b.setActivationState(ISLAND_SLEEPING);
    m_sleepRequested = false;
  } else if (!m_isKinematic) {
    b.activate(true);
  }
}

// Covers the settings Bullet accepts on an existing body, so these need no changed() call. Does
// nothing while unbound; bind() calls it again.
void Rigidbody::applyLive() {
  if (!m_record || !m_record->rigid) return;
  btRigidBody& b = *m_record->rigid;
  b.setLinearFactor(axisFactor(m_constraints, 2, 4, 8));
  b.setAngularFactor(axisFactor(m_constraints, 16, 32, 64));
  b.setDamping(dampingFor(m_drag), dampingFor(m_angularDrag));
  b.setSleepingThresholds(0.05f, 0.05f);
}

void Rigidbody::setMass(float mass) {
  // The floor keeps the inverse mass finite, at most about 10000, and avoids mass 0, which Bullet
  // treats as immovable.
  m_mass = mass < 1e-4f ? 1e-4f : mass;
  changed();
}

void Rigidbody::setDrag(float drag) {
  m_drag = drag < 0 ? 0 : drag;
  applyLive();
}

void Rigidbody::setAngularDrag(float drag) {
  m_angularDrag = drag < 0 ? 0 : drag;
  applyLive();
}

void Rigidbody::setUseGravity(bool use) {
  if (use == m_useGravity) return;
  m_useGravity = use;
  changed();
}

void Rigidbody::setKinematic(bool kinematic) {
  if (kinematic == m_isKinematic) return;
  m_isKinematic = kinematic;
  changed();
}

bool Rigidbody::freezeRotation() const {
  auto bits = static_cast<unsigned>(m_constraints);
  // True only when all three rotation bits (16 + 32 + 64) are set; one frozen axis is not enough.
  return (bits & 112u) == 112u;
}

void Rigidbody::setFreezeRotation(bool freeze) {
  auto bits = static_cast<unsigned>(m_constraints);
  // Touches the rotation bits alone: 2 becomes 114 when frozen and 2 again when released.
  bits = freeze ? (bits | 112u) : (bits & ~112u);
  setConstraints(static_cast<RigidbodyConstraints>(bits));
  // A zero angular factor blocks new spin but does not remove existing spin, so that is cleared
  // here.
  if (freeze) setAngularVelocity(glm::vec3(0.0f));
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
  m_constraints = c;
  applyLive();
}

void Rigidbody::setMaxAngularVelocity(float v) {
  m_maxAngularVelocity = v < 0 ? 0 : v;
}

glm::vec3 Rigidbody::velocity() const {
  if (m_record && m_record->rigid) return toGlm(m_record->rigid->getLinearVelocity());
  return m_velocity;
}

void Rigidbody::setVelocity(glm::vec3 v) {
  m_velocity = v;
  if (m_record && m_record->rigid && !m_isKinematic) {
    m_record->rigid->setLinearVelocity(toBt(v));
    m_record->rigid->activate(true);
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  if (m_record && m_record->rigid) return toGlm(m_record->rigid->getAngularVelocity());
  return m_angularVelocity;
}

void Rigidbody::setAngularVelocity(glm::vec3 w) {
  float len = glm::length(w);
  // Scales the whole vector to keep the axis: (0, 14, 0) with a limit of 7 becomes (0, 7, 0).
  if (len > m_maxAngularVelocity && len > 0) w *= m_maxAngularVelocity / len;
  m_angularVelocity = w;
  if (m_record && m_record->rigid && !m_isKinematic) {
    m_record->rigid->setAngularVelocity(toBt(w));
    m_record->rigid->activate(true);
  }
}

glm::vec3 Rigidbody::position() const {
  if (m_record && m_record->rigid) return toGlm(m_record->rigid->getWorldTransform().getOrigin());
  return gameObject() ? transform().position() : glm::vec3(0.0f);
}

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
  if (m_isKinematic) return;
  btRigidBody* b = m_record ? m_record->rigid : nullptr;
  float inv = inverseMass();
  switch (mode) {
  case ForceMode::Force:
    if (b)
      b->applyCentralForce(toBt(force));
    else
      m_pendingForce += force;
    break;
  // Multiplying by mass cancels Bullet's later division by it, so acceleration 3 on mass 2 is
  // applied as force 6.
  case ForceMode::Acceleration:
    if (b)
      b->applyCentralForce(toBt(force * m_mass));
    else
      m_pendingForce += force * m_mass;
    break;
  case ForceMode::Impulse:
    // Changes velocity at once: impulse 4 on mass 2 adds 2. setVelocity() also wakes the body,
    // hence the early return.
    setVelocity(velocity() + force * inv);
    return;
  case ForceMode::VelocityChange:
    setVelocity(velocity() + force);
    return;
  }
  if (b) b->activate(true);
}

void Rigidbody::addRelativeForce(glm::vec3 force, ForceMode mode) {
  glm::quat q = gameObject() ? transform().rotation() : glm::quat(1, 0, 0, 0);
  addForce(q * force, mode);
}

void Rigidbody::addForceAtPosition(glm::vec3 force, glm::vec3 point, ForceMode mode) {
  addForce(force, mode);
  // The lever arm runs from the centre of mass, so force (0, 1, 0) applied one unit along X gives
  // torque (0, 0, 1).
  glm::vec3 torque = glm::cross(point - position(), force);
  addTorque(torque, mode);
}

void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
  if (m_isKinematic) return;
  btRigidBody* b = m_record ? m_record->rigid : nullptr;
  if (!b) {
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) m_pendingTorque += torque;
    return;
  }
  btVector3 t = toBt(torque);
  switch (mode) {
  case ForceMode::Force:
    b->applyTorque(t);
    break;
  case ForceMode::Acceleration:
    // Inverting the inverse inertia tensor gives the world-space inertia, which turns an angular
    // acceleration into a torque.
    b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t);
    break;
  case ForceMode::Impulse:
    b->applyTorqueImpulse(t);
    break;
  case ForceMode::VelocityChange:
    // Setting a velocity bypasses the angular factor, so it is multiplied in here to keep frozen
    // axes still.
    b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
    break;
  }
  b->activate(true);
}

void Rigidbody::addRelativeTorque(glm::vec3 torque, ForceMode mode) {
  glm::quat q = gameObject() ? transform().rotation() : glm::quat(1, 0, 0, 0);
  addTorque(q * torque, mode);
}

void Rigidbody::addExplosionForce(float force, glm::vec3 centre, float radius,
                                  float upwardsModifier, ForceMode mode) {
  glm::vec3 p = position();
  float distance = glm::length(p - centre);
  if (radius > 0 && distance > radius) return;
  // Fall-off uses the distance to the real centre, not the lowered one: at distance 4 of radius
  // 10, force 100 becomes 60.
  float scale = radius > 0 ? 1.0f - distance / radius : 1.0f;
  glm::vec3 from = centre - glm::vec3(0.0f, upwardsModifier, 0.0f);
  glm::vec3 dir = p - from;
  float len = glm::length(dir);
  // A body sitting on the lowered centre has no direction to normalise, so it is pushed straight
  // up.
  dir = len > 1e-6f ? dir / len : glm::vec3(0.0f, 1.0f, 0.0f);
  addForce(dir * force * scale, mode);
}

bool Rigidbody::isSleeping() const {
  if (m_record && m_record->rigid) return !m_record->rigid->isActive();
  return m_sleepRequested;
}

void Rigidbody::sleep() {
  if (m_record && m_record->rigid) {
    // Velocities are zeroed first so the body does not resume its old motion when woken.
    m_record->rigid->setLinearVelocity(btVector3(0, 0, 0));
    m_record->rigid->setAngularVelocity(btVector3(0, 0, 0));
    m_record->rigid->setActivationState(ISLAND_SLEEPING);
  } else {
    m_sleepRequested = true;
  }
}

void Rigidbody::wakeUp() {
  // Also cancels a sleep request still waiting for bind().
  m_sleepRequested = false;
  if (m_record && m_record->rigid) m_record->rigid->activate(true);
}

} // namespace engine
