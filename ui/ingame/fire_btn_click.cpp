/*
 * Turns touches on the fire button and periodic aiming rays into one shared fire flag, and colours
 * the crosshair by what the ray meets. The touch events write both the shared flag and the
 * button's own one; the own flag lets the update tell a finger from auto-fire. Frames that cast a
 * ray settle aim and auto-fire, and the frames between them apply the one-shot rule.
 */
#include "ui/ingame/fire_btn_click.h"

#include "engine/camera/camera.h"
#include "engine/physics/physics.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/state/game_r.h"
#include "game/state/weapon_manager_r.h"
#include "ui/ingame/arm_r.h"

bool FireBtnClick::bPressedFireBtn{};
bool FireBtnClick::IsAutoFire{};
float FireBtnClick::AimedFireInterTime{};
bool FireBtnClick::s_autoFireRestored{};

namespace {

constexpr float kAimRayLength = 100.0f;

} // namespace

void FireBtnClick::resetStatics() {
  bPressedFireBtn = false;
  IsAutoFire = false;
  // Ten rays a second at most; at 60 frames a second that leaves about five or six frames between
  // two rays.
  AimedFireInterTime = 0.1f;
  s_autoFireRestored = false;
}

void FireBtnClick::describe(engine::ClassBuilder<FireBtnClick>& c) {
  c.field("bulletMask", &FireBtnClick::bulletMask)
      .method("OnPress", &FireBtnClick::OnPress)
      .method("OnClick", &FireBtnClick::OnClick)
      .method("OnRelease", &FireBtnClick::OnRelease);
}

void FireBtnClick::OnPress(bool isPressed) {
  _isPressedFire = isPressed;
  bPressedFireBtn = isPressed;
}

void FireBtnClick::OnClick() {
  _isPressedFire = false;
  bPressedFireBtn = false;
}

void FireBtnClick::OnRelease() {
  _isPressedFire = false;
  bPressedFireBtn = false;
}

void FireBtnClick::start() {
  GRayCastLayer = engine::World::get().layerIndex("GRayCast");
  if (engine::Camera* cam = engine::Camera::main()) mainCamTransform = cam->gameObject();
  // Once per run: later scenes keep what the pause dialog set since.
  if (!s_autoFireRestored) {
    s_autoFireRestored = true;
    IsAutoFire = GameR::IsAutoFire();
  }
}

bool FireBtnClick::aimRayHitsTarget() const {
  engine::Camera* cam = engine::Camera::main();
  // The layer is -1 until start has looked it up, and then nothing counts as a target.
  if (!cam || GRayCastLayer < 0) return false;
  glm::vec2 centre(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
  engine::Ray ray = cam->screenPointToRay(centre);
  glm::vec3 origin = cam->gameObject()->transform().position();
  auto hit = engine::Physics::raycast(origin, ray.direction, kAimRayLength, bulletMask);
  // Meeting something is not enough: the mask decides what the ray can meet, and the layer decides
  // whether that is a target.
  return hit && hit->layer == GRayCastLayer;
}

void FireBtnClick::update() {
  float now = engine::Time::time();
  ArmR* crosshair = ArmR::Arm.get();
  if (now - preAimedFireTime > AimedFireInterTime) {
    preAimedFireTime = now;
    if (aimRayHitsTarget()) {
      // With a pistol or sniper rifle the frames between rays clear this again, so auto-fire
      // raises the flag anew with each ray on target.
      if (IsAutoFire) bPressedFireBtn = true;
      if (crosshair) crosshair->SetAimedColor();
    } else {
      // Off target only a hold made by auto-fire ends; a finger still on the button keeps firing.
      if (!_isPressedFire) bPressedFireBtn = false;
      if (crosshair) crosshair->SetNormalColor();
    }
    return;
  }
  // A pistol or sniper rifle fires once per press: the flag lasts until the next frame
  // without a ray.
  WeaponManagerR* weapons = GameR::weaponManager.get();
  WeaponR* w = weapons ? weapons->GetCurSelectWeapon() : nullptr;
  if (w && (w->IsPistol || w->IsSniper)) bPressedFireBtn = false;
}
