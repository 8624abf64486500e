/*
 * Turns changes to a collider's authored settings into updates of the physics world. The setters
 * end in changed(), which raises the version and notifies the world while the collider is active;
 * enabling and disabling register and remove it.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

void Collider::describe(ClassBuilder<Collider>& c) {
  c.field("isTrigger", &Collider::m_isTrigger)
      .field("isStatic", &Collider::m_isStatic)
      .field("center", &Collider::m_center);
}

void Collider::setTrigger(bool trigger) {
  if (trigger == m_isTrigger) return;
  m_isTrigger = trigger;
  changed();
}

void Collider::setStatic(bool isStatic) {
  if (isStatic == m_isStatic) return;
  m_isStatic = isStatic;
  changed();
}

void Collider::setCenter(glm::vec3 c) {
  m_center = c;
  changed();
}

Rigidbody* Collider::attachedRigidbody() const {
  GameObject* o = gameObject();
  if (!o) return nullptr;
  uint64_t structure = World::get().lookups().structureVersion();
  // Searches the parents again only when the scene structure has moved; a null answer is cached
  // too.
  if (m_rigidbodyStructure != structure) {
    m_rigidbody = o->getInParent<Rigidbody>();
    m_rigidbodyStructure = structure;
  }
  return m_rigidbody;
}

void Collider::changed() {
  // Counted even while the collider is inactive; only the notification below is skipped then.
  ++m_version;
  if (!gameObject() || !isActiveAndEnabled()) return;
  if (auto* w = World::get().system<PhysicsWorld>()) w->colliderChanged(*this);
}

glm::vec3 Collider::toShapeSpace(glm::vec3 world) const {
  const Transform& t = transform();
  glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
  glm::vec3 s = t.lossyScale();
  // An axis scaled to almost nothing yields 0 instead of a division by zero. With scale 2 and
  // centre 1, an offset of 4 becomes 4 / 2 - 1 = 1.
  for (int i = 0; i < 3; ++i) local[i] = std::fabs(s[i]) > 1e-12f ? local[i] / s[i] : 0.0f;
  return local - m_center;
}

void Collider::onEnable() {
  if (auto* w = World::get().system<PhysicsWorld>()) w->addCollider(*this);
}

void Collider::onDisable() {
  if (auto* w = World::get().system<PhysicsWorld>()) w->removeCollider(*this);
}

} // namespace engine
