/*
 * Runs the view step in a fixed order: stale clip rates are cleared, holder and camera are placed
 * at the body, the local rotation relaxes towards identity, then bob and clip rates are added and
 * the landing dip is worked out. start caches the player's transform and components, and
 * lateUpdate needs them. bobAngles and the damp offsets are only read here.
 */
#include "game/player/camera_kick.h"

#include "engine/animation/animation.h"
#include "engine/core/mathf.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/player/fps_player.h"
#include "game/player/fps_rigid_body_walker.h"
#include "game/player/ironsights.h"

namespace {
constexpr float kRateScale = 75.0f;
} // namespace

void CameraKick::describe(engine::ClassBuilder<CameraKick>& c) {
  c.field("gun", &CameraKick::gun)
      .field("playerObj", &CameraKick::playerObj)
      .field("weaponObj", &CameraKick::weaponObj)
      .field("CameraYawAmt", &CameraKick::CameraYawAmt)
      .field("CameraPitchAmt", &CameraKick::CameraPitchAmt)
      .field("CameraRollAmt", &CameraKick::CameraRollAmt)
      .field("landTime", &CameraKick::landTime)
      .field("landAmt", &CameraKick::landAmt);
}

void CameraKick::start() {
  myTransform = &transform();
  mainCameraTransform = &transform();
  if (engine::GameObject* p = playerObj.get()) {
    playerObjTransform = &p->transform();
    FPSWalkerComponent = p->get<FPSRigidBodyWalker>();
    IronsightsComponent = p->get<Ironsights>();
    FPSPlayerComponent = p->get<FPSPlayer>();
  }
}

void CameraKick::lateUpdate() {
  float dt = engine::Time::deltaTime();
  float sdt = engine::Time::smoothDeltaTime();
  // Testing playerObj as well protects the raw playerObjTransform pointer, which is cached once
  // and would dangle after the player is destroyed.
  if (engine::Time::timeScale() <= 0 || dt <= 0 || !playerObj || !playerObjTransform) return;

  auto* anim = gameObject()->get<engine::Animation>();
  // animState marks that the rates have been cleared since the last clip. Without this single
  // reset, a clip's final rates would keep turning the camera after it ended.
  if (anim && anim->isPlaying()) {
    animState = false;
  } else if (!animState) {
    CameraYawAmt = CameraPitchAmt = CameraRollAmt = 0;
    animState = true;
  }

  tempLerpPos = playerObjTransform->position();
  glm::vec3 at =
      tempLerpPos + playerObjTransform->right() * dampOriginX + glm::vec3(0, dampOriginY, 0);
  // The holder moves first, because moving a parent carries its child along; the camera is then
  // set to the exact point.
  if (engine::Transform* holder = myTransform->parent()) holder->setPosition(at);
  myTransform->setPosition(at);

  returnSpeed = engine::Time::timeSinceLevelLoad() < 1.0f ? 32.0f : 4.0f;
  // At a smoothed step of 1/60 s, speed 4 covers about 7% of the remaining turn and speed 32 about
  // 53%, so the view settles quickly in the first second of a level.
  myTransform->setLocalRotation(
      engine::mathf::slerp(myTransform->localRotation(), glm::quat(1, 0, 0, 0), sdt * returnSpeed));
  glm::vec3 e = myTransform->localEulerAngles();
  myTransform->setLocalEulerAngles({e.x - bobAngles.x + CameraPitchAmt * sdt * kRateScale,
                                    e.y + CameraYawAmt * sdt * kRateScale,
                                    e.z - bobAngles.z + CameraRollAmt * sdt * kRateScale});
  landingDip(engine::Time::time(), dt);
}

void CameraKick::landingDip(float now, float dt) {
  FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  if (!walker) return;
  // Measured before landStartTime can change below, so a new landing starts its dip on the next
  // call.
  landElapsedTime = now - landStartTime;
  if (walker->fallingDistance < 1.25f && !walker->jumping) {
    if (!landState) {
      landStartTime = now;
      landState = true;
    }
  } else if (landState && landElapsedTime >= landTime) {
    landState = false;
  }
  if (landElapsedTime < landTime) {
    // Down for the first half, up for the second: with landTime 0.35 and landAmt 20 the value
    // reaches about -3.5, giving a gunDown near -0.036, or half that when zoomed.
    if (landElapsedTime <= landTime * 0.5f)
      landValue -= landAmt * dt;
    else
      landValue += landAmt * dt;
  } else {
    // Clears what uneven frame times leave over from the two halves.
    landValue = 0;
  }
  bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
  gunDown = landValue / (zoomed ? 192.0f : 96.0f);
  if (Ironsights* sights = IronsightsComponent.get()) sights->jumpAmt = gunDown;
}
