#pragma once

#include "engine/scene/component.h"

// Turns about its own forward axis, `rotateSpeed` degrees a second, once per frame.
class Rotate1 : public engine::Component {
public:
  float rotateSpeed = 10;

  void update() override;
  static void describe(engine::ClassBuilder<Rotate1>& c);
};
