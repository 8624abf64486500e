#include "game/player/smooth_mouse_look.h"

#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/mathf.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/map_r.h"
#include "ui/ingame/move_r.h"

namespace {

constexpr float kLookScale = 0.0167f;

} // namespace

engine::Ref<SmoothMouseLook> SmoothMouseLook::smoothMouseLook;

void SmoothMouseLook::resetStatics() {
  smoothMouseLook.reset();
}

void SmoothMouseLook::describe(engine::ClassBuilder<SmoothMouseLook>& c) {
  c.field("minimumX", &SmoothMouseLook::minimumX)
      .field("maximumX", &SmoothMouseLook::maximumX)
      .field("minimumY", &SmoothMouseLook::minimumY)
      .field("maximumY", &SmoothMouseLook::maximumY)
      .field("smoothSpeed", &SmoothMouseLook::smoothSpeed);
}

float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
  angle = std::fmod(angle, 360.0f);
  return engine::mathf::clamp(angle, min, max);
}

void SmoothMouseLook::awake() {
  if (GameR::gameManager) GameR::gameManager->SetPlayerPosition();
}

void SmoothMouseLook::start() {
  smoothMouseLook = this;
  sensitivity = GameR::sensitivityValue;
  smoothSpeed = GameR::smoothSpeed;
  if (auto* body = gameObject()->get<engine::Rigidbody>()) body->setFreezeRotation(true);
  myTransform = &transform();
  originalRotation = transform().localRotation();
  sensitivityAmt = sensitivity;
  xSS = 0.18f;
}

void SmoothMouseLook::onDestroy() {
  if (smoothMouseLook.get() == this) smoothMouseLook.reset();
}

void SmoothMouseLook::update() {
  int count = engine::Input::get().touchCount();
  if (count == 0) {
    UpdateSmoothMouseLook2(0);
    return;
  }
  for (int i = 0; i < count; ++i) UpdateSmoothMouseLook2(i);
}

void SmoothMouseLook::UpdateSmoothMouseLook2(int touchIndex) {
  float k = engine::Time::timeScale();
  float sdt = engine::Time::smoothDeltaTime();
  if (k <= 0 || sdt <= 0 || !myTransform) return;
  engine::Camera* cam = engine::Camera::main();
  float f = cam ? cam->fieldOfView() : 60.0f;
  float s = GameR::sensitivityValue;

  float yaw = 0, pitch = 0;
  auto& input = engine::Input::get();
  if (input.touchCount() > 0 && touchIndex < input.touchCount()) {
    engine::Touch t = input.touch(touchIndex);
    MoveR* move = MoveR::sceneMove();
    float bound = move ? move->xLeftJoyStick : 0.0f;
    bool moved = t.phase == engine::TouchPhase::Moved && t.deltaPosition != glm::vec2(0.0f);
    if (t.position.x >= bound && moved) {
      yaw = xSS * k * (t.deltaPosition.x * s * f * kLookScale);
      pitch = xSS * k * (t.deltaPosition.y * s * f * kLookScale);
    }
  }
  rotationX += yaw * k;
  rotationY += pitch * k;
  rotationX = ClampAngle(rotationX, minimumX, maximumX);
  rotationY = ClampAngle(rotationY, minimumY, maximumY);
  inputY = recoilY + rotationY;

  glm::quat target = originalRotation * engine::mathf::angleAxis(rotationX, {0, 1, 0}) *
                     engine::mathf::angleAxis(rotationY, {-1, 0, 0});
  float factor = engine::mathf::clamp01(smoothSpeed * sdt * 60.0f / k);
  myTransform->setRotation(engine::mathf::slerp(myTransform->rotation(), target, factor));
  glm::vec3 e = myTransform->eulerAngles();
  myTransform->setEulerAngles({e.x, e.y, 0});
}
