/*
 * Turns finger drags into rotation of the camera holder. A drag is scaled to degrees, added to the
 * running yaw and pitch, and the holder is then eased towards those angles. startLook has to run
 * before any smoothing, because it sets the transform that is turned and the base rotation the
 * angles are measured from.
 */
#include "game/player/touch_look.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/mathf.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "ui/ingame/move_r.h"

float TouchLook::ClampAngle(float angle, float min, float max) {
  // 370 becomes 10 and -370 becomes -10, so with limits of plus or minus 360 the yaw wraps and
  // never sticks at an end.
  angle = std::fmod(angle, 360.0f);
  return engine::mathf::clamp(angle, min, max);
}

void TouchLook::awake() {
  if (GameR::gameManager) GameR::gameManager->SetPlayerPosition();
}

void TouchLook::startLook() {
  sensitivity = GameR::sensitivityValue;
  smoothSpeed = GameR::smoothSpeed;
  if (auto* body = gameObject()->get<engine::Rigidbody>()) body->setFreezeRotation(true);
  myTransform = &transform();
  originalRotation = transform().localRotation();
  sensitivityAmt = sensitivity;
}

int TouchLook::lookSteps() {
  // Smoothing is part of every step, so with three fingers down the holder closes in on its target
  // three times per update.
  return std::max(engine::Input::get().touchCount(), 1);
}

glm::vec2 TouchLook::dragTurn(int touchIndex, float scale) {
  constexpr float kLookScale = 0.0167f;
  engine::Camera* cam = engine::Camera::main();
  // The turn grows with the field of view, so a view zoomed to 30 degrees turns half as far as one
  // at 60 for the same drag.
  float f = cam ? cam->fieldOfView() : 60.0f;
  float s = GameR::sensitivityValue;
  auto& input = engine::Input::get();
  if (input.touchCount() <= 0 || touchIndex >= input.touchCount()) return glm::vec2(0.0f);
  engine::Touch t = input.touch(touchIndex);
  MoveR* move = MoveR::sceneMove();
  float bound = move ? move->xLeftJoyStick : 0.0f;
  bool moved = t.phase == engine::TouchPhase::Moved && t.deltaPosition != glm::vec2(0.0f);
  if (t.position.x < bound || !moved) return glm::vec2(0.0f);
  // With a 10 pixel drag, sensitivity 4, a 60 degree view and a scale of 0.18, the turn is about
  // 7.2 degrees.
  return {scale * (t.deltaPosition.x * s * f * kLookScale),
          scale * (t.deltaPosition.y * s * f * kLookScale)};
}

void TouchLook::addTurn(glm::vec2 turn) {
  float k = engine::Time::timeScale();
  rotationX += turn.x * k;
  rotationY += turn.y * k;
  rotationX = ClampAngle(rotationX, minimumX, maximumX);
  rotationY = ClampAngle(rotationY, minimumY, maximumY);
}

void TouchLook::smoothTurn(float smooth) {
  float k = engine::Time::timeScale();
  float sdt = engine::Time::smoothDeltaTime();
  glm::quat target = originalRotation * engine::mathf::angleAxis(rotationX, {0, 1, 0}) *
                     engine::mathf::angleAxis(rotationY, {-1, 0, 0});
  // At 1/60 s and normal time the factor equals `smooth`; callers must rule out a zero time scale
  // before this division.
  float factor = engine::mathf::clamp01(smooth * sdt * 60.0f / k);
  myTransform->setRotation(engine::mathf::slerp(myTransform->rotation(), target, factor));
  glm::vec3 e = myTransform->eulerAngles();
  myTransform->setEulerAngles({e.x, e.y, 0});
}

void TouchLook::describe(engine::ClassBuilder<TouchLook>& c) {
  c.field("minimumX", &TouchLook::minimumX)
      .field("maximumX", &TouchLook::maximumX)
      .field("minimumY", &TouchLook::minimumY)
      .field("maximumY", &TouchLook::maximumY)
      .field("smoothSpeed", &TouchLook::smoothSpeed);
}
