#pragma once

#include "engine/scene/component.h"

// Keeps its object hidden for `delayTime` seconds after the scene starts it.
class Delay : public engine::Component {
public:
  float delayTime = 1;

  void DelayFunc();

  void start() override;
  static void describe(engine::ClassBuilder<Delay>& c);
};
