/*
 * Keeps one shared flag that is true while the zoom slider is pressed; a release reported through
 * any of the three events clears it, so it does not matter which of them arrives last.
 */
#include "ui/ingame/camera_slider_click.h"

#include "engine/scene/world.h"

bool CameraSliderClick::bClickCameraSlider{};

void CameraSliderClick::resetStatics() {
  bClickCameraSlider = false;
}

void CameraSliderClick::describe(engine::ClassBuilder<CameraSliderClick>& c) {
  c.method("OnPress", &CameraSliderClick::OnPress)
      .method("OnClick", &CameraSliderClick::OnClick)
      .method("OnRelease", &CameraSliderClick::OnRelease);
}

void CameraSliderClick::OnPress(bool isPressed) {
  bClickCameraSlider = isPressed;
}

void CameraSliderClick::OnClick() {
  bClickCameraSlider = false;
}

void CameraSliderClick::OnRelease() {
  bClickCameraSlider = false;
}
