#include "ui/ingame/camera_slider_click.h"

#include "engine/scene/world.h"

bool CameraSliderClick::bClickCameraSlider = false;

namespace {
const bool kRegistered = engine::registerComponent<CameraSliderClick>("CameraSliderClick");
const bool kReset = [] {
  engine::World::registerStaticReset([] { CameraSliderClick::bClickCameraSlider = false; });
  return true;
}();
} // namespace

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
