/*
 * Places the held gun and sets the field of view, the head-bob strengths and the look sensitivity
 * for the current stance. Each frame update() first smooths the gun and camera toward the targets
 * left by the frame before, then poseStep() picks offsets for standing, walking or running, and
 * finally either aimStep() or restStep() writes the new targets. GunSway supplies the look lag in
 * side and raise, while the two bob components supply the wave and get their speed and strength
 * back. The order matters, because aimStep() overrides the field of view that poseStep() chose.
 */
#include "game/player/ironsights.h"

#include <cmath>

#include "engine/animation/animation.h"
#include "engine/animation/animation_state.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/core/mathf.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/player/fps_player.h"
#include "game/player/fps_rigid_body_walker.h"
#include "game/player/horizontal_bob.h"
#include "game/player/player_r_manager.h"
#include "game/player/player_weapons.h"
#include "game/player/smooth_mouse_look.h"
#include "game/player/vertical_bob.h"
#include "game/player/weapon_behavior.h"
#include "ui/ingame/fire_btn_click.h"
#include "ui/ingame/move_r.h"

namespace {

// Lowered first, then raised: an amount above its target ends on it from above.
void towardFromAbove(float& amount, float target, float step) {
  // There is no snap to the target, so the amount comes to rest within a step above it. With
  // target 0 and step 0.005, 0.012 goes to 0.007, then 0.002; after that it drops to -0.003 and is
  // raised to 0.002 again in the same call.
  if (amount > target) amount -= step;
  if (amount < target) amount += step;
}

// Raised first, then lowered.
void towardFromBelow(float& amount, float target, float step) {
  // The mirror case rests below: with target 0.01 and step 0.005, 0.008 rises to 0.013 and is
  // brought back to 0.008.
  if (amount < target) amount += step;
  if (amount > target) amount -= step;
}
} // namespace

void Ironsights::describe(engine::ClassBuilder<Ironsights>& c) {
  // gunObj is not bound here; update() does nothing until it refers to an object with a
  // WeaponBehavior.
  c.field("playerObj", &Ironsights::playerObj)
      .field("weaponObj", &Ironsights::weaponObj)
      .field("CameraObj", &Ironsights::CameraObj)
      .field("WeapCameraObj", &Ironsights::WeapCameraObj)
      .field("defaultFov", &Ironsights::defaultFov)
      .field("sprintFov", &Ironsights::sprintFov)
      .field("weaponCamFovDiff", &Ironsights::weaponCamFovDiff)
      .field("zoomMode", &Ironsights::zoomMode)
      .field("zoomSensitivity", &Ironsights::zoomSensitivity)
      .field("sightsUpSnd", &Ironsights::sightsUpSnd)
      .field("sightsDownSnd", &Ironsights::sightsDownSnd)
      .field("WalkHorizontalBobAmount", &Ironsights::WalkHorizontalBobAmount)
      .field("WalkVerticalBobAmount", &Ironsights::WalkVerticalBobAmount)
      .field("WalkBobPitchAmount", &Ironsights::WalkBobPitchAmount)
      .field("WalkBobRollAmount", &Ironsights::WalkBobRollAmount)
      .field("WalkBobSpeed", &Ironsights::WalkBobSpeed)
      .field("CrouchHorizontalBobAmount", &Ironsights::CrouchHorizontalBobAmount)
      .field("CrouchVerticalBobAmount", &Ironsights::CrouchVerticalBobAmount)
      .field("CrouchBobPitchAmount", &Ironsights::CrouchBobPitchAmount)
      .field("CrouchBobRollAmount", &Ironsights::CrouchBobRollAmount)
      .field("CrouchBobSpeed", &Ironsights::CrouchBobSpeed)
      .field("ZoomHorizontalBobAmount", &Ironsights::ZoomHorizontalBobAmount)
      .field("ZoomVerticalBobAmount", &Ironsights::ZoomVerticalBobAmount)
      .field("ZoomBobPitchAmount", &Ironsights::ZoomBobPitchAmount)
      .field("ZoomBobRollAmount", &Ironsights::ZoomBobRollAmount)
      .field("ZoomBobSpeed", &Ironsights::ZoomBobSpeed)
      .field("SprintHorizontalBobAmount", &Ironsights::SprintHorizontalBobAmount)
      .field("SprintVerticalBobAmount", &Ironsights::SprintVerticalBobAmount)
      .field("SprintBobPitchAmount", &Ironsights::SprintBobPitchAmount)
      .field("SprintBobRollAmount", &Ironsights::SprintBobRollAmount)
      .field("SprintBobSpeed", &Ironsights::SprintBobSpeed)
      .field("gunup", &Ironsights::gunup);
}

// Chooses the stance part of the targets. Without a walker it leaves the values of the last frame
// in place.
void Ironsights::poseStep(const WeaponBehavior& w, bool moving, float dt) {
  auto* walker = m_walker.on(playerObj);
  auto* fps = m_fps.on(playerObj);
  const bool zoomed = fps && fps->zoomed;
  const bool melee = w.meleeSwingDelay > 0;
  if (!walker) return;
  if (!moving) {
    nextFov = defaultFov;
    horizontalGunPosAmt = w.weaponUnzoomXPosition;
    // While the player stands, the sprint offset drains at 0.25 per second and is left out of the
    // gun position; it counts again once he moves.
    if (weaponUnzoomXPositionSprintAmt > 0) weaponUnzoomXPositionSprintAmt -= 0.25f * dt;
    // sprintBob is a divisor in update(), so a larger value means a weaker gun bob: 216 for
    // walking gives 96 / 216, about 0.44 of the swing that 96 gives.
    sprintBob = 96;
    if (reloading || (!walker->crouched && walker->midPos >= 0.85f * walker->standingCamHeight) ||
        zoomed) {
      bobMove = 0;
      sideMove = 0;
    } else {
      bobMove = -0.005f;
      sideMove = -0.0125f;
    }
    const float t = engine::Time::time();
    // Idle drift has an amplitude of 1 / d: 1/800 normally, twice that when swimming and a sixth
    // of it when zoomed. Zoom wins over swimming unless a melee swing is under way.
    const float d = zoomed && !melee ? 4800.0f : (walker->swimming ? 400.0f : 800.0f);
    idleX = std::sin(1.25f * t) / d;
    idleY = std::sin(1.5f * t) / d;
    return;
  }
  idleX = idleY = 0;
  // Sideways input rules the running pose out unless forward or backward input reaches 0.75.
  const bool runningPose = walker->sprintActive && !zoomed && !walker->crouched &&
                           walker->midPos >= walker->standingCamHeight &&
                           (std::fabs(walker->inputY) >= 0.75f || walker->inputX == 0) &&
                           !walker->cancelSprint;
  if (runningPose) {
    sprintBob = 128;
    // A reload, a jump or a fall of 0.75 or more brings the gun back to its normal place while the
    // sprint itself goes on.
    if (reloading || walker->jumping || walker->fallingDistance >= 0.75f) {
      nextFov = defaultFov;
      gunRunSide = gunRunUp = 1;
      bobMove = -0.01f;
      horizontalGunPosAmt = w.weaponUnzoomXPosition;
      switchMove = 0;
    } else {
      nextFov = walker->inputY != 0 ? sprintFov : defaultFov;
      weaponUnzoomXPositionSprintAmt = engine::mathf::moveTowards(
          weaponUnzoomXPositionSprintAmt, w.weaponUnzoomXPositionSprint, 16.0f * dt);
      gunRunSide = 2;
      horizontalGunPosAmt = weaponUnzoomXPositionSprintAmt + w.weaponUnzoomXPosition;
      // From 1 the vertical swing takes 0.4 / 0.25 = 1.6 s to build up to 1.4.
      if (gunRunUp < 1.4f) gunRunUp += 0.25f * dt;
      bobMove = gunup + w.weaponUnzoomYPositionSprint;
    }
    return;
  }
  gunRunSide = gunRunUp = 1;
  // Here the sprint offset is taken back at 16 per second and still counts in the position, so the
  // gun slides back from the sprint pose.
  weaponUnzoomXPositionSprintAmt =
      engine::mathf::moveTowards(weaponUnzoomXPositionSprintAmt, 0.0f, 16.0f * dt);
  horizontalGunPosAmt = weaponUnzoomXPositionSprintAmt + w.weaponUnzoomXPosition;
  nextFov = defaultFov;
  if (reloading) {
    sprintBob = 216;
    bobMove = sideMove = 0;
  } else if (zoomed && !melee) {
    sprintBob = 96;
    // sideMove keeps its old value here; aimStep() does not read it.
    bobMove = 0;
  } else {
    sprintBob = 216;
    if (std::fabs(walker->inputY) <= 0.75f && walker->inputX == 0) {
      bobMove = sideMove = 0;
    } else if (walker->crouched || walker->midPos < 0.85f * walker->standingCamHeight) {
      bobMove = -0.01f;
      sideMove = -0.0125f;
    } else {
      bobMove = -0.005f;
      sideMove = 0;
    }
  }
}

// Writes the targets for a gun held at the sights. It must run after poseStep(), whose nextFov it
// replaces and whose idle and bob offsets it adds in. bx and by are the gun bob, and k is the
// frame time in hundredths of a second.
void Ironsights::aimStep(const WeaponBehavior& w, float bx, float by, float k) {
  auto* walker = m_walker.on(playerObj);
  auto* look = m_look.on(CameraObj);
  auto* vbob = m_vbob.on(playerObj);
  auto* hbob = m_hbob.on(playerObj);
  FovSmoothSpeed = 0.09f;
  yDampSpeed = 0.09f;
  nextFov = w.zoomFOV;
  // The look lag from GunSway counts for two thirds here, so the sights stray less from the centre
  // than the gun does at rest.
  nextPosX = w.weaponZoomXPosition + side / 1.5f + idleX + bx;
  nextPosY = w.weaponZoomYPosition + raise / 1.5f + idleY + jumpmove + jumpAmt + climbMove +
             switchMove + bobMove + by;
  if (walker) walker->zoomSpeed = true;
  // zoomSfxState is a latch shared with restStep(): each side plays its sound on the first frame
  // after a change and then flips it. It flips even if there is no clip or camera.
  if (zoomSfxState && !w.unarmed) {
    if (sightsUpSnd)
      if (engine::Camera* cam = engine::Camera::main())
        engine::AudioSource::playClipAtPoint(sightsUpSnd, cam->transform().position());
    zoomSfxState = false;
  }
  // Computed from the base sensitivity, so repeated frames do not compound the zoom factor.
  if (look) look->sensitivityAmt = look->sensitivity * zoomSensitivity;
  // As k is dt * 100, these steps come to 0.5 per second for the first two amounts and 0.75 for
  // pitch and roll, whatever the frame rate.
  towardFromAbove(GBamt, ZoomHorizontalBobAmount, 0.005f * k);
  towardFromAbove(HBamt, ZoomVerticalBobAmount, 0.005f * k);
  towardFromAbove(HPamt, ZoomBobPitchAmount, 0.0075f * k);
  towardFromAbove(HRamt, ZoomBobRollAmount, 0.0075f * k);
  const bool swimming = walker && walker->swimming;
  if (vbob) vbob->bobbingSpeed = swimming ? ZoomBobSpeed * 0.5f : ZoomBobSpeed;
  // The sideways bob runs at half the speed of the vertical one, in water as well.
  if (hbob) hbob->bobbingSpeed = swimming ? ZoomBobSpeed * 0.25f : ZoomBobSpeed * 0.5f;
  if (vbob) {
    vbob->bobbingAmount = HBamt * k;
    vbob->rollingAmount = HRamt * k;
    vbob->pitchingAmount = HPamt * k;
  }
  if (hbob) hbob->bobbingAmount = GBamt * k;
}

// Writes the targets for a gun that is not aimed, which includes a zoomed player whose aim is
// blocked for the moment, for instance by a reload.
void Ironsights::restStep(const WeaponBehavior& w, float bx, float by, float k) {
  auto* walker = m_walker.on(playerObj);
  auto* look = m_look.on(CameraObj);
  auto* vbob = m_vbob.on(playerObj);
  auto* hbob = m_hbob.on(playerObj);
  auto* weapons = m_weapons.on(weaponObj);
  auto* fps = m_fps.on(playerObj);
  FovSmoothSpeed = 0.18f;
  yDampSpeed = weapons && weapons->switching ? 0.2f : 0.18f;
  nextPosX = side + idleX + sideMove + horizontalGunPosAmt + bx;
  nextPosY = w.weaponUnzoomYPosition + idleY + raise + jumpmove + jumpAmt + switchMove + climbMove +
             bobMove + by;
  if (walker) walker->zoomSpeed = false;
  const bool melee = w.meleeSwingDelay > 0;
  // A melee swing leaves the latch alone, so a zoomed player who swings and goes back to aiming
  // hears neither sound.
  if (!zoomSfxState && !melee && !w.unarmed) {
    if (sightsDownSnd)
      if (engine::Camera* cam = engine::Camera::main())
        engine::AudioSource::playClipAtPoint(sightsDownSnd, cam->transform().position());
    zoomSfxState = true;
  }
  if (look) look->sensitivityAmt = look->sensitivity;
  // The gun targets are already written at this point; without a walker just the bob settings stay
  // as they were.
  if (!walker) return;
  // Used off the ground: bob amounts fade at 1 per second, roll and pitch at 2. The last step can
  // end slightly below zero, where the fading stops.
  auto decay = [&] {
    if (HBamt > 0) HBamt -= 0.01f * k;
    if (GBamt > 0) GBamt -= 0.01f * k;
    if (HRamt > 0) HRamt -= 0.02f * k;
    if (HPamt > 0) HPamt -= 0.02f * k;
  };
  const bool zoomed = fps && fps->zoomed;
  // Close to the running test in poseStep(), but holding the fire button also ends it. A player
  // who fires while sprinting keeps the running pose and gets the walking bob.
  const bool running =
      walker->sprintActive && (std::fabs(walker->inputY) >= 0.75f || walker->inputX == 0) &&
      !walker->cancelSprint && !walker->crouched && walker->midPos >= walker->standingCamHeight &&
      !zoomed && !FireBtnClick::bPressedFireBtn;
  if (running) {
    if (walker->grounded) {
      towardFromBelow(GBamt, SprintHorizontalBobAmount, 0.005f * k);
      towardFromBelow(HBamt, SprintVerticalBobAmount, 0.005f * k);
      towardFromBelow(HPamt, SprintBobPitchAmount, 0.0075f * k);
      towardFromBelow(HRamt, SprintBobRollAmount, 0.0075f * k);
    } else {
      decay();
    }
    if (vbob) vbob->bobbingSpeed = SprintBobSpeed;
    if (hbob) hbob->bobbingSpeed = SprintBobSpeed * 0.5f;
    if (vbob) {
      vbob->bobbingAmount = HBamt * k;
      vbob->rollingAmount = HRamt * k;
      vbob->pitchingAmount = HPamt * k;
    }
    if (hbob) hbob->bobbingAmount = GBamt * k;
    return;
  }
  if (walker->grounded) {
    // Here a view even slightly below standing height counts as crouched, whereas poseStep()
    // allows down to 0.85 of it.
    if (walker->crouched || walker->midPos < walker->standingCamHeight) {
      // The horizontal amount steps down by a fixed amount per frame, not by frame time.
      if (GBamt < CrouchHorizontalBobAmount) GBamt += 0.005f * k;
      if (GBamt > CrouchHorizontalBobAmount) GBamt -= 0.005f;
      towardFromBelow(HBamt, CrouchVerticalBobAmount, 0.005f * k);
      towardFromBelow(HPamt, CrouchBobPitchAmount, 0.0075f * k);
      towardFromBelow(HRamt, CrouchBobRollAmount, 0.0075f * k);
      if (vbob) vbob->bobbingSpeed = CrouchBobSpeed;
      if (hbob) hbob->bobbingSpeed = CrouchBobSpeed * 0.5f;
    } else {
      towardFromBelow(GBamt, WalkHorizontalBobAmount, 0.005f * k);
      towardFromBelow(HBamt, WalkVerticalBobAmount, 0.005f * k);
      towardFromBelow(HPamt, WalkBobPitchAmount, 0.0075f * k);
      // Swimming doubles the roll and, below, halves the speed, giving a slower and wider sway.
      towardFromBelow(HRamt, walker->swimming ? 2.0f * WalkBobRollAmount : WalkBobRollAmount,
                      0.0075f * k);
      if (vbob) vbob->bobbingSpeed = walker->swimming ? WalkBobSpeed * 0.5f : WalkBobSpeed;
      if (hbob) hbob->bobbingSpeed = walker->swimming ? WalkBobSpeed * 0.25f : WalkBobSpeed * 0.5f;
    }
  } else {
    decay();
  }
  // In these poses the horizontal amount drives the vertical bob and the other way round.
  if (vbob) {
    vbob->bobbingAmount = GBamt * k;
    vbob->rollingAmount = HRamt * k;
    vbob->pitchingAmount = HPamt * k;
  }
  if (hbob) hbob->bobbingAmount = HBamt * k;
}

void Ironsights::update() {
  engine::Camera* mainCam = engine::Camera::main();
  engine::GameObject* gunObject = gunObj.get();
  WeaponBehavior* w = m_gun.on(gunObject);
  const float dt = engine::Time::deltaTime();
  // The dt test also protects the divisions by dt further down.
  if (!w || !mainCam || engine::Time::timeScale() <= 0 || dt <= 0) return;
  auto* walker = m_walker.on(playerObj);
  auto* fps = m_fps.on(playerObj);
  auto* weapons = m_weapons.on(weaponObj);
  auto* hbob = m_hbob.on(playerObj);
  auto* vbob = m_vbob.on(playerObj);
  engine::Transform& gun = gunObject->transform();
  const float now = engine::Time::time();
  constexpr float kNoLimit = engine::mathf::kInfinity;

  // Smoothing toward the targets of the previous frame.
  newFov = engine::mathf::smoothDamp(mainCam->fieldOfView(), nextFov, dampVelocity2, FovSmoothSpeed,
                                     kNoLimit, dt);
  glm::vec3 local = gun.localPosition();
  newPosX = engine::mathf::smoothDamp(local.x, nextPosX, dampVelocity, yDampSpeed, kNoLimit, dt);
  newPosY = engine::mathf::smoothDamp(local.y, nextPosY, dampVelocity3, yDampSpeed, kNoLimit, dt);
  // The weapon camera follows the main camera one frame behind.
  if (auto* weaponCam = m_weaponCam.on(WeapCameraObj))
    weaponCam->setFieldOfView(mainCam->fieldOfView() - weaponCamFovDiff);
  mainCam->setFieldOfView(newFov);

  bool moving = false;
  if (walker) {
    // Sideways input counts at any size. Forward input has to pass 0.1 in axis mode; otherwise the
    // on-screen movement buttons decide.
    if (walker->inputX != 0)
      moving = true;
    else if (fps && fps->useAxisInput)
      moving = std::fabs(walker->inputY) > 0.1f;
    else
      moving = MoveR::bForward() || MoveR::bBack();
  }
  poseStep(*w, moving, dt);

  bobDir = hbob && hbob->waveslice == 0 ? -1.0f : 1.0f;
  const bool canRun = walker && walker->canRun;
  // The gun's own factor divides the divisor, so it strengthens the bob, and does so just while
  // running is possible: 128 with a factor of 2 becomes 64, twice the swing.
  sprintBobAmtX = w->sprintBobAmountX == 1 || !canRun ? sprintBob : sprintBob / w->sprintBobAmountX;
  sprintBobAmtY = w->sprintBobAmountY == 1 || !canRun ? sprintBob : sprintBob / w->sprintBobAmountY;

  tempGunPos = {newPosX, newPosY, local.z};
  gun.setLocalPosition(tempGunPos);

  const bool zoomed = fps && fps->zoomed;
  if (walker && (walker->jumping || walker->fallingDistance > 1.25f)) {
    if (zoomed)
      jumpmove = -0.01f;
    else
      jumpmove = now < walker->airTime + 0.175f ? 0.015f : -0.025f;
  } else {
    jumpmove = 0;
  }

  // Stays 0 if there is no animation or no such clip, so the test against 0.35 below then does not
  // hold up aiming.
  gunAnimTime = 0;
  if (auto* anim = m_gunAnim.on(gunObject)) {
    const char* clip = w->PistolSprintAnim && canRun ? "PistolSprinting" : "RifleSprinting";
    if (engine::AnimationState* pose = anim->state(clip)) gunAnimTime = pose->normalizedTime();
  }

  // Cancels the frame time that k puts into the bob amounts: at dt 0.02, c is 6 and k is 2; at dt
  // 0.01 they are 12 and 1, so the product stays 12.
  const float c = 0.12f / dt;
  const float hChange = hbob ? hbob->translateChange : 0.0f;
  const float vChange = vbob ? vbob->translateChange : 0.0f;
  const float bx = sprintBobAmtX != 0 ? bobDir * gunRunSide * c * hChange / sprintBobAmtX : 0.0f;
  const float by = sprintBobAmtY != 0 ? bobDir * gunRunUp * c * vChange / sprintBobAmtY : 0.0f;
  const float k = dt * 100.0f;

  PlayerR* player = PlayerRManager::player.get();
  // Zoom alone is not enough: aiming also waits for the weapon switch, the reload, the sprint clip
  // and the melee swing to be over. Missing player or weapon records do not block it, while weapon
  // index 0 does.
  m_aiming = zoomed && (!player || player->blood > 1) &&
             (!weapons || now > weapons->switchTime + w->readyTime) && !reloading &&
             gunAnimTime < 0.35f && w->meleeSwingDelay <= 0 &&
             (!weapons || weapons->currentWeapon != 0) &&
             // No last-bullet phase has run before the first shell-by-shell step.
             (w->reloadLastStartTime <= 0 || now > w->reloadLastStartTime + w->reloadLastTime);
  if (m_aiming)
    aimStep(*w, bx, by, k);
  else
    restStep(*w, bx, by, k);
}
