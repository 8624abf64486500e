#pragma once

#include "engine/scene/component.h"

// Sits on the hold-to-upgrade button and reports whether it is held: set on its press event,
// cleared on its click. Main thread only.
class UpgradeBtnClick : public engine::Component {
public:
  static bool bUpgradeBtnPressed;

  void OnPress(bool isPressed);
  void OnClick();

  static void resetStatics();
  static void describe(engine::ClassBuilder<UpgradeBtnClick>& c);
};
