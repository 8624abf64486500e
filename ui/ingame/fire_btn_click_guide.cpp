#include "ui/ingame/fire_btn_click_guide.h"

#include "engine/scene/world.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/fire_btn_click.h"

void FireBtnClickGuide::describe(engine::ClassBuilder<FireBtnClickGuide>& c) {
  c.method("OnPress", &FireBtnClickGuide::OnPress)
      .method("OnClick", &FireBtnClickGuide::OnClick)
      .method("OnRelease", &FireBtnClickGuide::OnRelease);
}

void FireBtnClickGuide::OnPress(bool isPressed) {
  FireBtnClick::bPressedFireBtn = isPressed;
  if (!isPressed) return;
  BtnClick::btnname = "FireBtn";
  // The tutorial's button handler is the one the router calls in the tutorial state; absent
  // when no tutorial runs in this scene.
  BtnClick::callScreenHandler(GameState::GUIDEPLAY);
}

void FireBtnClickGuide::OnClick() {
  FireBtnClick::bPressedFireBtn = false;
}

void FireBtnClickGuide::OnRelease() {
  FireBtnClick::bPressedFireBtn = false;
}
