#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

// Scene data for the physics world: gravity and the layer pairs that never collide
// ([a, b] each). Applied when the object is created; a later scene's settings replace them.
class PhysicsSettings : public Component {
public:
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  std::vector<glm::ivec2> ignoredLayerPairs;

  void awake() override;
  static void describe(ClassBuilder<PhysicsSettings>& c);
};

} // namespace engine
