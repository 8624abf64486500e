/*
 * Keeps the box's size and tests points against it in shape space.
 */
#include "engine/physics/box_collider.h"

#include "engine/scene/world.h"

namespace engine {

void BoxCollider::describe(ClassBuilder<BoxCollider>& c) {
  c.field("size", &BoxCollider::m_size);
}

void BoxCollider::setSize(glm::vec3 s) {
  m_size = s;
  changed();
}

bool BoxCollider::containsPoint(glm::vec3 world) const {
  if (!gameObject()) return false;
  glm::vec3 p = glm::abs(toShapeSpace(world));
  glm::vec3 half = glm::abs(m_size) * 0.5f;
  // Strict, so a face is outside: size 2 gives half 1, and x = 1 fails.
  return p.x < half.x && p.y < half.y && p.z < half.z;
}

} // namespace engine
