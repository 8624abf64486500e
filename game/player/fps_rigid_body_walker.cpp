/*
 * Drives the player's rigid body from the stick and the HUD's flags: walking, sprinting,
 * crouching, jumping, climbing and swimming. update toggles the crouch; fixedUpdate does the rest
 * in a fixed order. It picks the ground or the air step by the probes of the step before, then
 * probes again, turns the body and at the end applies movement and gravity as velocity changes and
 * forces. The collision callbacks add the slope under the capsule and the riding of platforms. The
 * climbing, swimming and belowWater states are only read here, and falls and drowning hurt the
 * player through FPSPlayer.
 */
#include "game/player/fps_rigid_body_walker.h"

#include <cmath>
#include <optional>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/core/mathf.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/player/footsteps.h"
#include "game/player/fps_player.h"
#include "game/player/player_r_manager.h"
#include "game/player/player_weapons.h"
#include "game/player/smooth_mouse_look.h"
#include "game/player/weapon_behavior.h"
#include "ui/ingame/fire_btn_click.h"
#include "ui/ingame/joystick.h"
#include "ui/ingame/move_r.h"
#include "ui/ingame/play_ui.h"

namespace {

constexpr glm::vec3 kUp{0, 1, 0};
constexpr int kPlatformLayer = 15;
constexpr float kLandClipFade = 0.35f;

float health() {
  PlayerR* p = PlayerRManager::player.get();
  return p ? p->blood : 0.0f;
}

// One threshold for "alive" across the rig.
bool playerAlive() {
  return health() > 0;
}

// The probes start inside the player's own capsule, so it is passed as the collider to ignore.
engine::QueryFilter filterFor(engine::LayerMask mask, const engine::Collider* self) {
  engine::QueryFilter f;
  f.mask = mask;
  f.ignore = self;
  return f;
}

// Zero with its sign bit clear: the only value that stays bit for bit the same through every
// branch of the wall probe.
bool isPlainZero(float v) {
  return v == 0 && !std::signbit(v);
}

// Moves towards the target unless already within 0.1 of it.
float easeSpeed(float speed, float target, float rate) {
  if (std::fabs(speed - target) <= 0.1f) return speed;
  return engine::mathf::moveTowards(speed, target, rate);
}

} // namespace

void FPSRigidBodyWalker::describe(engine::ClassBuilder<FPSRigidBodyWalker>& c) {
  c.method("CalculateFallingDamage", &FPSRigidBodyWalker::CalculateFallingDamage)
      .field("CameraObj", &FPSRigidBodyWalker::CameraObj)
      .field("weaponObj", &FPSRigidBodyWalker::weaponObj)
      .field("walkSpeed", &FPSRigidBodyWalker::walkSpeed)
      .field("sprintSpeed", &FPSRigidBodyWalker::sprintSpeed)
      .field("sprintMode", &FPSRigidBodyWalker::sprintMode)
      .field("limitedSprint", &FPSRigidBodyWalker::limitedSprint)
      .field("staminaForSprint", &FPSRigidBodyWalker::staminaForSprint)
      .field("catchBreathSound", &FPSRigidBodyWalker::catchBreathSound)
      .field("jumpSpeed", &FPSRigidBodyWalker::jumpSpeed)
      .field("climbSpeed", &FPSRigidBodyWalker::climbSpeed)
      .field("lowerGunForClimb", &FPSRigidBodyWalker::lowerGunForClimb)
      .field("swimSpeed", &FPSRigidBodyWalker::swimSpeed)
      .field("holdBreathDuration", &FPSRigidBodyWalker::holdBreathDuration)
      .field("backwardSpeedPercentage", &FPSRigidBodyWalker::backwardSpeedPercentage)
      .field("crouchSpeedPercentage", &FPSRigidBodyWalker::crouchSpeedPercentage)
      .field("strafeSpeedPercentage", &FPSRigidBodyWalker::strafeSpeedPercentage)
      .field("zoomSpeedPercentage", &FPSRigidBodyWalker::zoomSpeedPercentage)
      .field("crouchHeightPercentage", &FPSRigidBodyWalker::crouchHeightPercentage)
      .field("playerHeightMod", &FPSRigidBodyWalker::playerHeightMod)
      .field("gravity", &FPSRigidBodyWalker::gravity)
      .field("slopeLimit", &FPSRigidBodyWalker::slopeLimit)
      .field("maxVelocityChange", &FPSRigidBodyWalker::maxVelocityChange)
      .field("fallingDamageThreshold", &FPSRigidBodyWalker::fallingDamageThreshold)
      .field("antiBunnyHopFactor", &FPSRigidBodyWalker::antiBunnyHopFactor)
      .field("clipMask", &FPSRigidBodyWalker::clipMask);
}

float FPSRigidBodyWalker::capsuleHeight() const {
  return m_capsule ? m_capsule->height() : standingCapsuleheight;
}

// These flags stay up through the whole physics step, because FPSPlayer runs later and clears them
// at its end. Without a HUD they read false.
bool FPSRigidBodyWalker::zoomPressed() const {
  PlayUI* ui = PlayUI::playUIScript.get();
  return ui && ui->bZoom;
}
bool FPSRigidBodyWalker::jumpPressed() const {
  PlayUI* ui = PlayUI::playUIScript.get();
  return ui && ui->bJump;
}
bool FPSRigidBodyWalker::crouchPressed() const {
  PlayUI* ui = PlayUI::playUIScript.get();
  return ui && ui->bCrouch;
}

// Two points per metre fallen, before the player's defence: 12 m costs 24.
void FPSRigidBodyWalker::CalculateFallingDamage(float fallDistance) {
  if (FPSPlayer* p = m_player.get() ? m_player.get() : gameObject()->get<FPSPlayer>())
    p->ApplyDamage(fallDistance * 2.0f);
}

void FPSRigidBodyWalker::start() {
  m_body = gameObject()->get<engine::Rigidbody>();
  m_capsule = gameObject()->get<engine::CapsuleCollider>();
  if (m_body) {
    m_body->setFreezeRotation(true);
    m_body->setUseGravity(true);
  }
  // Sizes grow with playerHeightMod. At 0 the capsule is 1.32 high with a radius of 0.33,
  // standingCapsuleheight is 1.52 and standingCamHeight 0.6384.
  float h = playerHeightMod;
  if (m_capsule) {
    m_capsule->setHeight(1.32f + h);
    m_capsule->setRadius((1.32f + h) * 0.25f);
  }
  standingCapsuleheight = h + 1.52f;
  crouchingCapsuleHeight = (h + 1.52f) * crouchHeightPercentage * 1.25f;
  standingCamHeight = (h + 1.52f) * 0.42f;
  crouchingCamHeight = standingCamHeight * crouchHeightPercentage;
  standingHeightChange = 1.57f + h;
  crouchingHeightChange = 4.32f + h;
  capsuleCastHeight = h > 1 ? 0.5f * h + 0.25f : 0.5f * h + 0.75f;
  rayCastHeight = 1.92f + h;
  // The divisor equals 1.32 / (1.32 + h), so a taller player gets a larger value: h of 0.66
  // multiplies jumpSpeed by 1.5. The field itself is overwritten, so a second run would scale it
  // again.
  jumpSpeed = jumpSpeed / (1.0f - h / (1.32f + h));
  staminaForSprintAmt = staminaForSprint;
  findRig();
}

bool FPSRigidBodyWalker::findRig() {
  // Every answer below can only change with the structure (the main camera's enabled flag
  // aside, which is read again each time) or with the look object.
  const uint64_t structure = engine::World::get().lookups().structureVersion();
  if (structure == m_rigStructure && CameraObj.get() == m_rigLook) {
    if (engine::Camera* cam = engine::Camera::main()) m_mainCam = &cam->transform();
    return m_body && m_capsule;
  }
  m_rigStructure = structure;
  m_rigLook = CameraObj.get();
  if (!m_player) m_player = gameObject()->get<FPSPlayer>();
  if (!m_footsteps) m_footsteps = gameObject()->get<Footsteps>();
  if (!m_look)
    if (engine::GameObject* cam = CameraObj.get()) m_look = cam->get<SmoothMouseLook>();
  if (engine::Camera* cam = engine::Camera::main()) m_mainCam = &cam->transform();
  return m_body && m_capsule;
}

// Sweeps the upper half of the capsule upwards by playerHeightMod + 0.4 at 90 percent of its
// radius, which keeps a wall it brushes against from counting as a ceiling. Without a world or a
// capsule the room counts as clear.
bool FPSRigidBodyWalker::headRoomClear() const {
  engine::PhysicsWorld* world = engine::World::get().system<engine::PhysicsWorld>();
  if (!world || !m_capsule) return true;
  glm::vec3 pos = transform().position();
  glm::vec3 top = pos + kUp * (capsuleHeight() * 0.5f);
  return !world->capsuleCast(pos, top, m_capsule->radius() * 0.9f, kUp, playerHeightMod + 0.4f,
                             filterFor(clipMask, m_capsule));
}

void FPSRigidBodyWalker::playAtCamera(const engine::AudioClipRef& clip, float volume) const {
  if (!clip) return;
  glm::vec3 at = m_mainCam ? m_mainCam->position() : transform().position();
  engine::AudioSource::playClipAtPoint(clip, at, volume);
}

void FPSRigidBodyWalker::restartLandClip() const {
  engine::Camera* cam = engine::Camera::main();
  auto* anim = cam ? cam->gameObject()->get<engine::Animation>() : nullptr;
  if (!anim || !anim->state("CameraLand")) return;
  if (anim->isPlaying("CameraLand")) anim->rewind("CameraLand");
  anim->crossFade("CameraLand", kLandClipFade);
}

float FPSRigidBodyWalker::lookPitch() const {
  return m_look ? m_look->inputY : 0.0f;
}

void FPSRigidBodyWalker::update() {
  if (engine::Time::timeScale() <= 0 || !findRig()) return;
  // crouchState marks the press as handled, so one press toggles once however long the flag stays
  // up. Standing up needs head room; under a low ceiling the press is used up without effect.
  if (crouchPressed() && !swimming && !climbing) {
    if (!crouchState) {
      if (crouched) {
        if (headRoomClear()) crouched = false;
      } else {
        crouched = true;
        sprintActive = false;
      }
      crouchState = true;
    }
  } else {
    crouchState = false;
    if ((sprintActive || climbing || swimming) && headRoomClear()) crouched = false;
  }
}

void FPSRigidBodyWalker::fixedUpdate() {
  if (engine::Time::timeScale() <= 0 || !findRig()) return;
  float now = engine::Time::time();
  float dt = engine::Time::fixedDeltaTime();
  glm::vec3 pos = transform().position();
  float h = playerHeightMod;
  if (grounded) {
    sweepPos = pos + kUp * (0.05f * h + 0.1f);
    sweepHeight = pos + kUp * (0.375f * h + 0.75f);
  } else {
    sweepPos = pos - kUp * (0.1f * h + 0.2f);
    sweepHeight = pos + kUp * (capsuleHeight() * 1.2f + 0.6f * h);
  }
  velocity = m_body->velocity();
  if (playerAlive()) readInput();
  if (grounded)
    groundedStep(now, dt, pos);
  else
    airStep(now, pos);
  verticalSpeedStep();
  breathStep(now);
  groundProbes(pos);
  // Turns before moving because moveStep sends the stick through the body's own axes.
  turnBody();
  moveStep(now);
  verticalForces(now, dt);
}

void FPSRigidBodyWalker::readInput() {
  glm::vec2 stick{0.0f};
  FPSPlayer* p = m_player.get();
  MoveR* move = MoveR::sceneMove();
  if (p && p->useAxisInput && move && move->leftJoystick) stick = move->leftJoystick->position;

  inputX = inputXSmoothed = stick.x;
  engine::PhysicsWorld* world = engine::World::get().system<engine::PhysicsWorld>();
  float radius = m_capsule->radius() * 0.5f;
  float reach = 0.2f * playerHeightMod + 0.4f;
  // The wall probe only decides between the stick's y, 0 and the values kept: with all three
  // a plain 0 (the sign too, which the movement carries on) each answer leaves them as they
  // are, so the probe is left out. Its one effect on the world, the rebuild of changed
  // colliders that a cast of some length makes first, is kept.
  if (isPlainZero(stick.y) && isPlainZero(inputY) && isPlainZero(inputYSmoothed)) {
    if (world && radius > 0 && reach > 0) world->syncColliders();
    return;
  }
  std::optional<engine::RaycastHit> wall;
  if (world)
    wall = world->capsuleCast(sweepPos, sweepHeight, radius, transform().forward(), reach,
                              filterFor(clipMask, m_capsule));
  // In the remaining cases, in the air at an obstacle or on the ground at a body, inputY keeps the
  // value of the step before.
  if (!wall || climbing) {
    inputY = inputYSmoothed = stick.y;
  } else if (!wall->rigidbody && grounded) {
    // Against a wall the forward push stops; against a movable body it keeps pushing.
    inputY = inputYSmoothed = 0;
  }
}

void FPSRigidBodyWalker::groundedStep(float now, float dt, glm::vec3 pos) {
  airTimeState = true;
  // The first grounded step after a fall. Leaving the ground at 12 and landing at 7 gives a drop
  // of 5, which sounds the landing but hurts only above fallingDamageThreshold. The sound of a
  // jump's landing is left to the jumping block below, so it doesn't play twice.
  if (falling) {
    fallingDistance = 0;
    landStartTime = now;
    falling = false;
    float drop = fallStartLevel - pos.y;
    if (drop > 2 && !jumping) {
      if (!inWater) playAtCamera(landfx, 1.0f);
      restartLandClip();
    }
    if (drop > fallingDamageThreshold && !inWater) CalculateFallingDamage(drop);
  }
  // While crouched the jump flag stands the player up instead of jumping. Renewing landStartTime
  // holds the real jump back for antiBunnyHopFactor.
  if (jumpPressed() && crouched && headRoomClear()) {
    crouched = false;
    landStartTime = now;
  }
  sprintInput(now);

  PlayerWeapons* weapons = weaponObj ? weaponObj->get<PlayerWeapons>() : nullptr;
  WeaponBehavior* weapon = weapons ? weapons->currentBehavior() : nullptr;
  bool zoomed = m_player && m_player->zoomed;
  // A sprint needs the stick fully forward or nearly straight: (0.3, 0.9) ends it, (0.05, 0.9)
  // does not.
  bool cancel = (sprintActive && FPSPlayer::bindingHeld(m_player ? m_player->fire : "")) ||
                (sprintActive && FPSPlayer::bindingHeld(m_player ? m_player->reload : "")) ||
                (sprintActive && zoomPressed() && weapon && weapon->canZoom) ||
                (zoomed && FireBtnClick::bPressedFireBtn) ||
                (std::fabs(inputY) < 1 && std::fabs(inputX) > 0.1f) || jumping || swimming ||
                climbing || (limitedSprint && staminaForSprintAmt <= 0);
  if (cancel) {
    cancelSprint = true;
    sprintActive = false;
    if (limitedSprint && staminaForSprintAmt <= 0 && !breathFxState && m_player &&
        m_player->catchBreath && catchBreathSound) {
      playAtCamera(m_player->catchBreath, 1.0f);
      breathFxState = true;
    }
  }
  if (!sprintActive && cancelSprint && !zoomPressed()) cancelSprint = false;

  if (std::fabs(inputY) > 0.1f && sprintActive && !crouched && !cancelSprint && grounded) {
    canRun = true;
    if (m_player) m_player->zoomed = false;
    sprintStopState = true;
    if (limitedSprint && staminaForSprintAmt > 0) staminaForSprintAmt -= dt;
  } else {
    // Stamps the stop once, at the change from running; FPSPlayer::useRay waits 0.4 s from this
    // time.
    if (sprintStopState) {
      sprintStopTime = now;
      sprintStopState = false;
    }
    canRun = false;
    if (limitedSprint && staminaForSprintAmt < staminaForSprint) {
      staminaForSprintAmt += dt;
      breathFxState = false;
    }
  }

  if (canRun)
    speed = easeSpeed(speed, sprintSpeed, 12.0f * dt);
  else
    speed = easeSpeed(speed, swimming ? swimSpeed : walkSpeed, 16.0f * dt);

  using engine::mathf::moveTowards;
  // Each factor moves by at most dt per step, one whole unit per second, so slowing from 1 to 0.6
  // takes 0.4 s. moveStep multiplies them all into the speed.
  zoomSpeedAmt = moveTowards(zoomSpeedAmt, zoomSpeed ? zoomSpeedPercentage : 1.0f, dt);
  bool low = crouched || midPos < standingCamHeight;
  crouchSpeedAmt = moveTowards(crouchSpeedAmt, low ? crouchSpeedPercentage : 1.0f, dt);
  speedAmtY = moveTowards(speedAmtY, inputY < 0 ? backwardSpeedPercentage : 1.0f, dt);
  bool strafing = inputX != 0 && inputY == 0;
  speedAmtX = moveTowards(speedAmtX, strafing ? strafeSpeedPercentage : 1.0f, dt);

  // The probe can still find ground just after take-off, so a jump counts as landed only after
  // 0.05 s. A jump longer than 0.25 s also clears jumpBtn, and the flag must then go down before
  // the next one.
  if (jumping && now - jumpTimer > 0.05f) {
    if (!inWater) playAtCamera(landfx, 1.0f);
    restartLandClip();
    jumpfxstate = true;
    if (now - jumpTimer > 0.25f) jumpBtn = false;
    jumping = false;
  }

  if (jumpPressed() && !zoomed && jumpBtn && !crouched && !belowWater && canWaterJump &&
      !climbing && now - landStartTime > antiBunnyHopFactor && (!rayTooSteep || inWater)) {
    if (!jumping) {
      jumping = true;
      jumpTimer = now;
    }
    // The take-off speed for a given height under constant gravity, so jumpSpeed enters as a
    // height: 2 with a gravity of 9 gives 6.
    float up = std::sqrt(2.0f * jumpSpeed * static_cast<float>(gravity));
    m_body->setVelocity({velocity.x, up, velocity.z});
  }
  if (!jumpPressed() && now - landStartTime > antiBunnyHopFactor) jumpBtn = true;

  heightStep(dt);
}

// Works on the edges of the key: a press flips the sprint, a release ends it if the press
// outlasted sprintDelay. In the 0.4 mode, down at 5.0 and up at 5.2 leaves it on; up at 5.6 ends
// it.
void FPSRigidBodyWalker::sprintInput(float now) {
  sprintDelay =
      sprintMode == sprintType::hold ? 0.0f : (sprintMode == sprintType::toggle ? 999.0f : 0.4f);
  bool held = FPSPlayer::bindingHeld(m_player ? m_player->sprint : "");
  float scale = engine::Time::timeScale();
  if (std::fabs(inputY) <= 0.1f) {
    if (!held) sprintActive = false;
    return;
  }
  if (held) {
    if (!sprintStartState) {
      sprintStart = now;
      sprintStartState = true;
      sprintEndState = false;
      if (sprintEnd - now < sprintDelay * scale) sprintActive = !sprintActive;
    }
  } else if (!sprintEndState) {
    sprintEnd = now;
    sprintEndState = true;
    sprintStartState = false;
    if (now - sprintStart > sprintDelay * scale) sprintActive = false;
  }
}

// Moves the camera height and the capsule step by step, at different rates for rising and sinking;
// a step may pass the goal slightly, since the test comes before the addition. A dead player sinks
// to crouching height as well.
void FPSRigidBodyWalker::heightStep(float dt) {
  if (engine::Time::timeSinceLevelLoad() <= 0.5f || !m_capsule) return;
  if (!crouched && playerAlive()) {
    if (jumpPressed()) return;
    float rise = standingHeightChange * dt;
    if (midPos < standingCamHeight) midPos += rise;
    if (m_capsule->height() < standingCapsuleheight)
      m_capsule->setHeight(m_capsule->height() + rise);
  } else {
    float fall = crouchingHeightChange * dt;
    if (midPos > crouchingCamHeight) midPos -= fall;
    if (m_capsule->height() > crouchingCapsuleHeight)
      m_capsule->setHeight(m_capsule->height() - fall);
  }
}

void FPSRigidBodyWalker::airStep(float now, glm::vec3 pos) {
  // Stamped on the first step in the air; moveStep allows steering for 0.3 s from it.
  if (airTimeState) {
    airTime = now;
    airTimeState = false;
  }
  fallingDistance = fallStartLevel - pos.y;
  if (!falling) {
    falling = true;
    // The level where the ground was lost, not the top of the arc, so a jump on flat ground ends
    // with a drop near 0.
    fallStartLevel = pos.y;
    if (jumping && jumpfxstate) {
      if (m_player) playAtCamera(m_player->jumpfx, 1.0f);
      jumpfxstate = false;
    }
  }
}

void FPSRigidBodyWalker::verticalSpeedStep() {
  if (!(climbing || swimming) || jumping) return;
  float pitch = lookPitch();
  bool forward = inputY > 0;
  glm::vec3 v = m_body->velocity();
  // Looking up climbs and looking down descends: at climbSpeed 4 a pitch of 24 gives 3, and -48
  // gives -3, within plus or minus climbSpeed.
  if (climbing && forward) {
    verticalSpeedAmt =
        engine::mathf::clamp(1.0f + climbSpeed * pitch / 48.0f, -climbSpeed, climbSpeed);
    v.y = verticalSpeedAmt;
  } else if (swimming && forward) {
    verticalSpeedAmt = engine::mathf::clamp(verticalSpeedAmt, -swimSpeed, swimSpeed);
    // Under water the pitch steers: at swimSpeed 4 a pitch of -24 gives -1. Looking down by 15 or
    // more with ground close below gives 0, so the player isn't driven into it. At the surface
    // only a look steeper than -55 dives: -60 gives -4.
    if (belowWater) {
      if (pitch > -15 || !m_swimCastHit)
        verticalSpeedAmt = swimSpeed * pitch / 48.0f + 1.0f;
      else
        verticalSpeedAmt = 0;
    } else {
      verticalSpeedAmt = pitch < -55 ? 1.0f - swimSpeed * std::fabs(pitch / 48.0f) : 0.0f;
    }
    v.y = verticalSpeedAmt;
  } else {
    // Without forward input the vertical speed is cleared each step, which holds the player on a
    // ladder and lets verticalForces set the swimming speed afresh.
    v.y = 0;
  }
  m_body->setVelocity(v);
}

void FPSRigidBodyWalker::breathStep(float now) {
  // With a holdBreathDuration of 15, drowning begins after 10 s, and past 15 s it costs 7 points
  // every 1.75 s. Coming up after drowning has begun plays the gasp once.
  if (holdingBreath) {
    if (now - diveStartTime > holdBreathDuration / 1.5f) drowning = true;
    if (now - diveStartTime > holdBreathDuration && now > drownStartTime) {
      drownStartTime = now + 1.75f;
      if (m_player) m_player->ApplyDamage(7);
    }
  } else if (drowning) {
    if (m_player) playAtCamera(m_player->gasp, 0.75f);
    drowning = false;
  }
}

void FPSRigidBodyWalker::groundProbes(glm::vec3 pos) {
  engine::PhysicsWorld* world = engine::World::get().system<engine::PhysicsWorld>();
  if (!world) return;
  glm::vec3 top = pos + kUp * (capsuleHeight() * 0.5f);
  auto ground = world->capsuleCast(pos, top, m_capsule->radius() * 0.9f, -kUp, capsuleCastHeight,
                                   filterFor(clipMask, m_capsule));
  m_swimCastHit = ground.has_value();
  // Climbing and swimming count as grounded, so groundedStep also runs there and drives the speed.
  grounded = ground.has_value() || climbing || swimming;
  Footsteps* steps = m_footsteps.get();
  if (climbing && steps) landfx = steps->dirtLand;
  if (ground && !climbing && !inWater && !swimming && steps) {
    const std::string& tag = ground->tag;
    landfx = tag == "Water"   ? steps->waterLand
             : tag == "Wood"  ? steps->woodLand
             : tag == "Metal" ? steps->metalLand
                              : steps->dirtLand;
  }
  auto ray = world->raycast(pos, -kUp, rayCastHeight, filterFor(clipMask, m_capsule));
  if (ray) {
    rayTooSteep =
        engine::mathf::angle(ray->normal, kUp) > static_cast<float>(slopeLimit) && !inWater;
    if (steps) steps->materialType = ray->tag;
  }
}

void FPSRigidBodyWalker::turnBody() {
  engine::GameObject* holder = CameraObj.get();
  if (!holder) return;
  // Only the yaw is taken over, so the body stays upright while the view tilts. Both angles are
  // read before the first write, which could turn the holder too if it hangs below the body.
  float localYaw = holder->transform().localEulerAngles().y;
  float worldYaw = holder->transform().eulerAngles().y;
  transform().setLocalEulerAngles({0, localYaw, 0});
  transform().setEulerAngles({0, worldYaw, 0});
}

void FPSRigidBodyWalker::moveStep(float now) {
  if (!playerAlive() || (m_player && m_player->restarting)) {
    m_body->setFreezeRotation(false);
    if (m_look) m_look->setEnabled(false);
    return;
  }
  if (!(grounded || climbing || swimming || now - airTime <= 0.3f)) return;
  // Both the contacts and the ray must find the slope too steep; then steering stops and each step
  // pushes the body down by 2.
  if (capsuleTooSteep && rayTooSteep && !climbing && !swimming) {
    m_body->addForce({0, -2, 0}, engine::ForceMode::VelocityChange);
    return;
  }
  // Both axes at 1 have a length of 1.414; the factor brings the diagonal back to 1.
  float limitStrafeSpeed = (inputX != 0 && inputY != 0) ? 0.7071f : 1.0f;
  glm::vec3 local{inputXSmoothed * limitStrafeSpeed, 0, inputYSmoothed * limitStrafeSpeed};
  moveDirection = transform().transformDirection(local) *
                  (speed * speedAmtX * speedAmtY * crouchSpeedAmt * zoomSpeedAmt);
  float maxChange = static_cast<float>(maxVelocityChange);
  // Asks for the missing speed, capped per step: wanting 6 at a speed of 1 with a cap of 3 adds 3
  // now and 2 next. y stays 0 so that gravity and jumps keep their speed.
  glm::vec3 change{engine::mathf::clamp(moveDirection.x - velocity.x, -maxChange, maxChange), 0,
                   engine::mathf::clamp(moveDirection.z - velocity.z, -maxChange, maxChange)};
  if (climbing) {
    if (inputY > 0) {
      change.y = verticalSpeedAmt;
    } else if (jumpPressed()) {
      // verticalSpeedStep has cleared the vertical speed, so this becomes the climbing speed: 3 at
      // a climbSpeed of 4.
      change.y = climbSpeed * 0.75f;
      inputYSmoothed = 1;
    } else if (crouchPressed()) {
      change.y = -climbSpeed * 0.75f;
      inputYSmoothed = 1;
    }
  }
  m_body->addForce(change, engine::ForceMode::VelocityChange);
}

void FPSRigidBodyWalker::verticalForces(float now, float dt) {
  if (climbing) {
    m_body->setUseGravity(false);
    return;
  }
  if (swimming) {
    m_body->setUseGravity(false);
    if (now - swimStartTime < 0.2f) {
      if (now - landStartTime < 0.3f && !m_swimCastHit)
        m_body->addForce({0, -6, 0}, engine::ForceMode::VelocityChange);
      return;
    }
    using engine::mathf::moveTowards;
    if (jumpPressed()) {
      if (belowWater) {
        swimmingVerticalSpeed = moveTowards(swimmingVerticalSpeed, 3, 4 * dt);
        // Rising with the flag held must not turn into a leap: the jump stays barred until the
        // player is at the surface with the flag down.
        if (holdingBreath) canWaterJump = false;
      } else {
        swimmingVerticalSpeed = 0;
      }
    } else if (crouchPressed()) {
      swimmingVerticalSpeed = moveTowards(swimmingVerticalSpeed, -3, 4 * dt);
    } else {
      swimmingVerticalSpeed = belowWater ? moveTowards(swimmingVerticalSpeed, -0.2f, 4 * dt) : 0.0f;
    }
    if (!belowWater && !jumpPressed()) canWaterJump = true;
    m_body->addForce({0, swimmingVerticalSpeed, 0}, engine::ForceMode::VelocityChange);
    return;
  }
  // Multiplied by the mass so that the pull is the same for any weight; the engine's gravity,
  // switched on below, comes on top.
  m_body->addForce({0, -static_cast<float>(gravity) * m_body->mass(), 0});
  m_body->setUseGravity(true);
}

void FPSRigidBodyWalker::trackContacts(const engine::Collision& collision) {
  if (!m_capsule) return;
  float r = m_capsule->radius();
  float lowest = transform().position().y - capsuleHeight() * 0.5f;
  for (const auto& contact : collision.contacts) {
    // Only contacts below the centre of the capsule's lower sphere count as ground, which leaves
    // walls out. With the centre at 1, a height of 1.32 and a radius of 0.33, that is below 0.67.
    if (contact.point.y >= lowest + r) continue;
    float slope = engine::mathf::angle(contact.normal, kUp);
    // Riding a platform means becoming its child, so its motion carries the player. parentState
    // keeps this to one time, so m_restParent holds the parent from before.
    if (!parentState && collision.layer == kPlatformLayer && slope < 70 && collision.gameObject) {
      m_restParent = gameObject()->parent();
      gameObject()->setParent(collision.gameObject, true);
      parentState = true;
    }
    capsuleTooSteep = slope > static_cast<float>(slopeLimit) && !inWater;
  }
}

void FPSRigidBodyWalker::onCollisionEnter(const engine::Collision& collision) {
  trackContacts(collision);
}

void FPSRigidBodyWalker::onCollisionStay(const engine::Collision& collision) {
  trackContacts(collision);
}

// Whichever contact ends, the slope and platform states are dropped; a contact that lasts sets
// them again through onCollisionStay.
void FPSRigidBodyWalker::onCollisionExit(const engine::Collision&) {
  // Back under the rig rather than loose at the root, so the rig stays one tree.
  if (parentState) gameObject()->setParent(m_restParent.get(), true);
  parentState = false;
  inWater = false;
  capsuleTooSteep = false;
}
