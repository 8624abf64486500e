#pragma once

#include "engine/scene/component.h"

// Fans and rotors of the scenery, turned once per physics step.

// Turns about its own forward axis at a speed drawn when it is enabled.
class FanRotate1 : public engine::Component {
public:
  float factor = 2;
  float m_Speed = 0;

  void onEnable() override;
  void fixedUpdate() override;
  static void describe(engine::ClassBuilder<FanRotate1>& c);
};

// Turns about its own right axis.
class FanRotate2 : public engine::Component {
public:
  float m_Speed = 10;

  void fixedUpdate() override;
  static void describe(engine::ClassBuilder<FanRotate2>& c);
};

// Turns about its own up axis.
class FanRotate3 : public engine::Component {
public:
  float m_Speed = 10;

  void fixedUpdate() override;
  static void describe(engine::ClassBuilder<FanRotate3>& c);
};
