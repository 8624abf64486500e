#pragma once

#include "engine/scene/component.h"

// The in-play tutorial's fire button: holds fire like the real one and tells the tutorial.
class FireBtnClickGuide : public engine::Component {
public:
  void OnPress(bool isPressed);
  void OnClick();
  void OnRelease();

  static void describe(engine::ClassBuilder<FireBtnClickGuide>& c);
};
