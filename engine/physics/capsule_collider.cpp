/*
 * Keeps the capsule's dimensions in range and tests points by their distance to the segment
 * between its cap centres.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace engine {

void CapsuleCollider::describe(ClassBuilder<CapsuleCollider>& c) {
  c.field("radius", &CapsuleCollider::m_radius)
      .field("height", &CapsuleCollider::m_height)
      .field("direction", &CapsuleCollider::m_direction);
}

void CapsuleCollider::setRadius(float r) {
  m_radius = r < 0 ? 0 : r;
  changed();
}

void CapsuleCollider::setHeight(float h) {
  m_height = h < 0 ? 0 : h;
  changed();
}

void CapsuleCollider::setDirection(int axis) {
  m_direction = std::clamp(axis, 0, 2);
  changed();
}

bool CapsuleCollider::containsPoint(glm::vec3 world) const {
  if (!gameObject()) return false;
  const Transform& t = transform();
  glm::vec3 s = glm::abs(t.lossyScale());
  int axis = std::clamp(m_direction, 0, 2);
  float across = 0;
  for (int i = 0; i < 3; ++i)
    if (i != axis) across = std::max(across, s[i]);
  // The larger scale across the axis sets the radius, so the cross-section stays round under
  // uneven scale.
  float r = m_radius * across;
  // Half the segment's length: height 2 and radius 0.5 at scale 1 give 0.5. A height under two
  // radii gives 0, which is a sphere.
  float half = std::max(0.0f, m_height * s[axis] * 0.5f - r);
  glm::vec3 dir(0.0f);
  dir[axis] = 1;
  dir = t.rotation() * dir;
  glm::vec3 centre = t.position() + t.rotation() * (m_center * t.lossyScale());
  float along = std::clamp(glm::dot(world - centre, dir), -half, half);
  return glm::length(world - (centre + dir * along)) < r;
}

} // namespace engine
