#pragma once

#include "engine/physics/collider.h"

namespace engine {

// An oriented box; `size` is the full extent in the object's local space.
class BoxCollider : public Collider {
public:
  using Base = Collider;

  Shape shape() const override { return Shape::Box; }
  glm::vec3 size() const { return m_size; }
  void setSize(glm::vec3 s);
  bool containsPoint(glm::vec3 world) const override;

  static void describe(ClassBuilder<BoxCollider>& c);

private:
  glm::vec3 m_size{1.0f};
};

} // namespace engine
