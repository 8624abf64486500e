#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A sphere; the radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
  using Base = Collider;

  Shape shape() const override { return Shape::Sphere; }
  float radius() const { return m_radius; }
  void setRadius(float r);
  bool containsPoint(glm::vec3 world) const override;

  static void describe(ClassBuilder<SphereCollider>& c);

private:
  float m_radius = 0.5f;
};

} // namespace engine
