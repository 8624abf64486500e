#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Camera;
}

// A billboard that faces the camera and rolls about its view axis at `_RotSpeed`.
class BBFull : public engine::Component {
public:
  engine::Ref<engine::Camera> _Camera;
  // Degrees.
  float _Rot = 0;
  // Degrees per second.
  float _RotSpeed = 0;
  bool animPlayed = false;

  void start() override;
  void update() override;
  static void describe(engine::ClassBuilder<BBFull>& c);
};
