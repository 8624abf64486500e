#include "game/player/smooth_mouse_look_old.h"

#include "engine/camera/camera.h"
#include "engine/core/mathf.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "game/player/smooth_mouse_look.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "ui/ingame/move_r.h"

namespace {
constexpr float kLookScale = 0.0167f;
constexpr float kXssWidth = 800;
} // namespace

engine::Ref<SmoothMouseLookOld> SmoothMouseLookOld::smoothMouseLook;

void SmoothMouseLookOld::resetStatics() {
  smoothMouseLook.reset();
}

void SmoothMouseLookOld::describe(engine::ClassBuilder<SmoothMouseLookOld>& c) {
  c.field("minimumX", &SmoothMouseLookOld::minimumX)
      .field("maximumX", &SmoothMouseLookOld::maximumX)
      .field("minimumY", &SmoothMouseLookOld::minimumY)
      .field("maximumY", &SmoothMouseLookOld::maximumY)
      .field("smoothSpeed", &SmoothMouseLookOld::smoothSpeed);
}

void SmoothMouseLookOld::awake() {
  if (GameR::gameManager) GameR::gameManager->SetPlayerPosition();
}

void SmoothMouseLookOld::start() {
  smoothMouseLook = this;
  sensitivity = GameR::sensitivityValue;
  smoothSpeed = GameR::smoothSpeed;
  if (auto* body = gameObject()->get<engine::Rigidbody>()) body->setFreezeRotation(true);
  myTransform = &transform();
  originalRotation = transform().localRotation();
  sensitivityAmt = sensitivity;
  int width = engine::Screen::width();
  xSS = width > 0 ? kXssWidth / static_cast<float>(width) : 0.0f;
}

void SmoothMouseLookOld::onDestroy() {
  if (smoothMouseLook.get() == this) smoothMouseLook.reset();
}

void SmoothMouseLookOld::fixedUpdate() {
  int count = engine::Input::get().touchCount();
  if (count == 0) {
    UpdateSmoothMouseLook(0);
    return;
  }
  for (int i = 0; i < count; ++i) UpdateSmoothMouseLook(i);
}

void SmoothMouseLookOld::UpdateSmoothMouseLook(int touchIndex) {
  float k = engine::Time::timeScale();
  float sdt = engine::Time::smoothDeltaTime();
  if (k <= 0 || engine::Time::deltaTime() <= 0 || !myTransform) return;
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
      yaw = k * (t.deltaPosition.x * s * f * kLookScale);
      pitch = k * (t.deltaPosition.y * s * f * kLookScale);
    }
  }
  rotationX += yaw * k;
  rotationY += pitch * k;
  rotationX = SmoothMouseLook::ClampAngle(rotationX, minimumX, maximumX);
  rotationY = SmoothMouseLook::ClampAngle(rotationY, minimumY, maximumY);
  inputY = rotationY;

  glm::quat target = originalRotation * engine::mathf::angleAxis(rotationX, {0, 1, 0}) *
                     engine::mathf::angleAxis(rotationY, {-1, 0, 0});
  float factor = engine::mathf::clamp01(GameR::smoothSpeed * sdt * 60.0f / k);
  myTransform->setRotation(engine::mathf::slerp(myTransform->rotation(), target, factor));
  glm::vec3 e = myTransform->eulerAngles();
  myTransform->setEulerAngles({e.x, e.y, 0});
}
