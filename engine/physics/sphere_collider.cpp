/*
 * Registers a sphere collider's radius with the class builder, keeps it from going negative, and
 * tests world points against the scaled sphere.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace engine {

void SphereCollider::describe(ClassBuilder<SphereCollider>& c) {
  c.field("radius", &SphereCollider::m_radius);
}

void SphereCollider::setRadius(float r) {
  m_radius = r < 0 ? 0 : r;
  changed();
}

bool SphereCollider::containsPoint(glm::vec3 world) const {
  if (!gameObject()) return false;
  const Transform& t = transform();
  glm::vec3 s = glm::abs(t.lossyScale());
  glm::vec3 centre = t.position() + t.rotation() * (m_center * t.lossyScale());
  // A scale of (1, -3, 2) with radius 0.5 gives 1.5; the strict comparison below leaves surface
  // points outside.
  float r = m_radius * std::max({s.x, s.y, s.z});
  return glm::length(world - centre) < r;
}

} // namespace engine
