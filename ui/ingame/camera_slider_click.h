#pragma once

#include "engine/scene/component.h"

// On the scope's zoom slider: tells the movement stick that touches belong to the slider while
// it is held.
class CameraSliderClick : public engine::Component {
public:
  static bool bClickCameraSlider;

  void OnPress(bool isPressed);
  void OnClick();
  void OnRelease();

  static void resetStatics();
  static void describe(engine::ClassBuilder<CameraSliderClick>& c);
};
