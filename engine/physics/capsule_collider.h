#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A capsule: `height` is the full length including both caps (never less than 2 × radius);
// `direction` names its axis, 0 = X, 1 = Y, 2 = Z.
class CapsuleCollider : public Collider {
public:
  using Base = Collider;

  Shape shape() const override { return Shape::Capsule; }
  float radius() const { return m_radius; }
  void setRadius(float r);
  float height() const { return m_height; }
  void setHeight(float h);
  int direction() const { return m_direction; }
  void setDirection(int axis);
  bool containsPoint(glm::vec3 world) const override;

  static void describe(ClassBuilder<CapsuleCollider>& c);

protected:
  float m_radius = 0.5f;
  float m_height = 2.0f;
  int m_direction = 1;
};

} // namespace engine
