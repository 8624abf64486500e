#pragma once

#include "engine/scene/component.h"

// On an effect template: the object removes itself `duration` seconds (game time) after its
// first update. Main thread only.
class DestroyEffect : public engine::Component {
public:
  float startTime = 0;
  // Life in seconds, set on the template.
  float duration = 1;

  void start() override;
  void update() override;
  static void describe(engine::ClassBuilder<DestroyEffect>& c);
};
