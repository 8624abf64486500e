/*
 * Decides which touches belong to the movement stick and turns the stick's output into four
 * direction answers. awake publishes the component, start scales the bounds to the screen, and
 * update hands touches that begin in the area to the Joystick and releases it when one ends there.
 * The static tests read the published component's stick, so callers need no reference.
 */
#include "ui/ingame/move_r.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "game/state/game_r.h"
#include "ui/ingame/adjust_gui.h"
#include "ui/ingame/arm_r.h"
#include "ui/ingame/camera_slider_click.h"
#include "ui/ingame/joystick.h"

namespace {

// NOTE: the map bootstrap is meant to publish the scene's stick; until it does, the stick
// publishes itself here.
engine::Ref<MoveR> g_sceneMove;

// In stick output units; at 0.006 per pixel the knob must move about 1.7 pixels.
constexpr float kDeadZone = 0.01f;

glm::vec2 stickOutput() {
  MoveR* move = MoveR::sceneMove();
  if (!move) return glm::vec2(0.0f);
  Joystick* stick = move->leftJoystick.get();
  return stick ? stick->position : glm::vec2(0.0f);
}

} // namespace

void MoveR::resetStatics() {
  g_sceneMove.reset();
}

void MoveR::describe(engine::ClassBuilder<MoveR>& c) {
  c.field("leftJoystick", &MoveR::leftJoystick)
      .field("xLeftJoyStick", &MoveR::xLeftJoyStick)
      .field("xBJ", &MoveR::xBJ)
      .field("yBtn", &MoveR::yBtn)
      .field("joyStickBg", &MoveR::joyStickBg)
      .field("joyStick", &MoveR::joyStick)
      .field("arm", &MoveR::arm)
      .field("bLookDownMap", &MoveR::bLookDownMap)
      .field("bMoveMap", &MoveR::bMoveMap);
}

MoveR* MoveR::sceneMove() {
  return g_sceneMove.get();
}

bool MoveR::bForward() {
  glm::vec2 p = stickOutput();
  // The comparison lets at most one direction hold at a time: (0.1, 0.1) is forward, (0.2, 0.1) is
  // right.
  return p.y >= kDeadZone && std::abs(p.y) >= std::abs(p.x);
}

bool MoveR::bBack() {
  glm::vec2 p = stickOutput();
  return p.y <= -kDeadZone && std::abs(p.y) >= std::abs(p.x);
}

bool MoveR::bLeft() {
  glm::vec2 p = stickOutput();
  return p.x <= -kDeadZone && std::abs(p.y) < std::abs(p.x);
}

bool MoveR::bRight() {
  glm::vec2 p = stickOutput();
  return p.x >= kDeadZone && std::abs(p.y) < std::abs(p.x);
}

void MoveR::awake() {
  g_sceneMove = this;
}

void MoveR::onDestroy() {
  if (g_sceneMove.get() == this) g_sceneMove.reset();
}

void MoveR::start() {
  // Scaled in place, so start must run once per object. This has to precede the copy into
  // xLeftJoyStick below.
  xBJ = xBJ * AdjustGui::xScale;
  // The default 300 becomes 450 on a screen 720 pixels high.
  yBtn = yBtn * static_cast<float>(engine::Screen::height()) / 480.0f;
  if (bLookDownMap || !bMoveMap) {
    xLeftJoyStick = xBJ;
    showStick(false);
  } else {
    showStick(true);
    xLeftJoyStick = xLeftJoyStick * AdjustGui::xScale;
  }
}

void MoveR::update() {
  // Touches ending in other states are not seen here; Joystick::update still lets go of a finger
  // that has vanished.
  if (GameR::gameState != GameState::GAMEPLAY) return;
  MoveR* move = sceneMove();
  float bound = move ? move->xLeftJoyStick : xLeftJoyStick;
  for (const engine::Touch& touch : engine::Input::get().touches()) {
    if (touch.position.x > bound || touch.position.y > yBtn) continue;
    // While the camera slider is being dragged, its touch must not take or release the stick.
    if (CameraSliderClick::bClickCameraSlider) continue;
    if (touch.phase == engine::TouchPhase::Began) {
      if (Joystick* stick = leftJoystick.get()) stick->JoystickAdjust(touch);
      showStick(true);
      // Such a map hides the stick but still lets it take the finger and give output.
      if (bLookDownMap || !bMoveMap) showStick(false);
    } else if (touch.phase == engine::TouchPhase::Ended) {
      // Whichever finger ended: a second finger lifted in the area releases the stick too.
      showStick(false);
      if (Joystick* stick = leftJoystick.get()) stick->ResetJoystick();
    }
  }
  if (ArmR* crosshair = arm.get()) crosshair->UpdateArm();
}

void MoveR::showStick(bool show) {
  for (engine::UiImage* image : {joyStickBg.get(), joyStick.get()})
    if (image) image->setEnabled(show);
}
