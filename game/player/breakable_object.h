#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {
class ParticleSystem;
class Transform;
} // namespace engine

// A scene object that goes away once it is broken (`broken`, set on the object) and its break
// particles have died out. Main thread only.
class BreakableObject : public engine::Component {
public:
  // Carried by the scenes; nothing wears it down.
  float hitPoints = 150;
  engine::Ref<engine::ParticleSystem> breakParticles;
  bool broken = false;
  engine::Transform* myTransform = nullptr;

  void start() override;
  void update() override;
  static void describe(engine::ClassBuilder<BreakableObject>& c);
};
