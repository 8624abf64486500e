/*
 * Once per frame the code measures how far the view has turned ahead of a smoothed copy of its
 * angles and turns that lag into two offsets on Ironsights and a small roll of its own object. The
 * stance and the gun in hand first set the limit and gain, then the lag is taken, and last the
 * smoothed copy catches up. The unsmoothed view angles, that roll and the bob from HorizontalBob
 * make up the final rotation.
 */
#include "game/player/gun_sway.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/mathf.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/player/fps_player.h"
#include "game/player/fps_rigid_body_walker.h"
#include "game/player/horizontal_bob.h"
#include "game/player/ironsights.h"
#include "game/player/weapon_behavior.h"

void GunSway::describe(engine::ClassBuilder<GunSway>& c) {
  c.field("cameraObj", &GunSway::cameraObj)
      .field("playerObj", &GunSway::playerObj)
      .field("weaponObj", &GunSway::weaponObj)
      .field("dampSpeed", &GunSway::dampSpeed)
      .field("gunBobRoll", &GunSway::gunBobRoll)
      .field("gunBobYaw", &GunSway::gunBobYaw)
      .field("swayAmount", &GunSway::swayAmount)
      .field("rollSwayAmount", &GunSway::rollSwayAmount)
      .field("walkBobYawAmount", &GunSway::walkBobYawAmount)
      .field("walkBobRollAmount", &GunSway::walkBobRollAmount)
      .field("sprintBobYawAmount", &GunSway::sprintBobYawAmount)
      .field("sprintBobRollAmount", &GunSway::sprintBobRollAmount);
}

void GunSway::start() {
  walkBobYawAmount = std::clamp(walkBobYawAmount, 0.0f, 1.0f);
  walkBobRollAmount = std::clamp(walkBobRollAmount, 0.0f, 1.0f);
  sprintBobYawAmount = std::clamp(sprintBobYawAmount, 0.0f, 1.0f);
  sprintBobRollAmount = std::clamp(sprintBobRollAmount, 0.0f, 1.0f);
  // The bob is scaled once, after the clamps, so a factor outside 0 .. 1 cannot enlarge or flip
  // it.
  gunBobYaw *= walkBobYawAmount;
  gunBobRoll *= walkBobRollAmount;
}

void GunSway::update() {
  const float dt = engine::Time::deltaTime();
  if (engine::Time::timeScale() <= 0 || dt <= 0) return;
  auto* sights = m_sights.on(playerObj);
  engine::GameObject* gunObject = sights ? sights->gunObj.get() : nullptr;
  WeaponBehavior* w = m_gun.on(gunObject);
  engine::GameObject* look = cameraObj.get();
  if (!w || !look) return;
  auto* walker = m_walker.on(playerObj);
  auto* fps = m_fps.on(playerObj);
  auto* hbob = m_hbob.on(playerObj);
  using namespace engine::mathf;

  if (walker && walker->canRun) {
    swingAmt = 0.02f * swayAmount * w->swayAmountUnzoomed;
    swingSpeed = 0.000025f * swayAmount * w->swayAmountUnzoomed;
    rollSpeed = 0;
    // Both bob gains slide at 60 per second instead of jumping. With factors of 1 the yaw gain
    // goes from 12 to -16 in about 0.47 s once running ends, and its change of sign reverses the
    // side the bob turns to.
    if (gunBobYaw < 12 * sprintBobYawAmount) gunBobYaw += 60 * dt;
    if (gunBobRoll < 15 * sprintBobRollAmount) gunBobRoll += 60 * dt;
  } else {
    if (gunBobYaw > -16 * walkBobYawAmount) gunBobYaw -= 60 * dt;
    if (gunBobRoll > 10 * walkBobRollAmount) gunBobRoll -= 60 * dt;
    if (fps && fps->zoomed && !sights->reloading && w->meleeSwingDelay <= 0) {
      swingAmt = 0.025f * swayAmount * w->swayAmountZoomed;
      swingSpeed = 0.0001f * swayAmount * w->swayAmountZoomed;
      rollSpeed = 0.075f * rollSwayAmount * w->swayAmountZoomed;
    } else {
      swingAmt = 0.035f * swayAmount * w->swayAmountUnzoomed;
      swingSpeed = 0.00015f * swayAmount * w->swayAmountUnzoomed;
      rollSpeed = 0.025f * rollSwayAmount * w->swayAmountUnzoomed;
    }
  }

  engine::Camera* mainCam = engine::Camera::main();
  glm::vec3 lookAngles = look->transform().localEulerAngles();
  zAxis1 = mainCam ? mainCam->transform().localEulerAngles().z : 0.0f;
  zAxis2 = lookAngles.z;
  targetRotation.x = lookAngles.x;
  targetRotation.y = lookAngles.y;
  targetRotation.z = moveTowardsAngle(zAxis1, zAxis2, 0.0625f * dt);

  // The lag is taken against last frame's smoothed yaw, so this must stay ahead of the smoothing
  // below. With both sway amounts at 1, unzoomed, not running and dt 0.02, the gain is 0.00015 /
  // 0.02 = 0.0075 per degree, which meets the limit of 0.035 at about 4.7 degrees.
  localSide = -(swingSpeed / dt) * deltaAngle(targetRotation2.y, targetRotation.y);
  sights->side = std::clamp(localSide, -swingAmt, swingAmt);
  localRaise = (swingSpeed / dt) * deltaAngle(targetRotation2.x, targetRotation.x);
  sights->raise = std::clamp(localRaise, -swingAmt, swingAmt);

  // Covers a share of the way to the target roll, a tenth at dt 0.02; the cap of 1 keeps a long
  // frame from overshooting.
  localRoll +=
      deltaAngle(localRoll, -3 * rollSpeed * deltaAngle(targetRotationRoll, targetRotation.y)) *
      std::min(5 * dt, 1.0f);

  targetRotation2.x =
      smoothDampAngle(targetRotation2.x, targetRotation.x, dampVelocity1, dampSpeed, kInfinity, dt);
  targetRotation2.y =
      smoothDampAngle(targetRotation2.y, targetRotation.y, dampVelocity2, dampSpeed, kInfinity, dt);
  targetRotationRoll =
      smoothDampAngle(targetRotationRoll, targetRotation.y, dampVelocity6, 0.075f, kInfinity, dt);

  const float bob = hbob ? hbob->dampOrg : 0.0f;
  transform().setLocalEulerAngles({targetRotation.x, targetRotation.y + bob * gunBobYaw,
                                   targetRotation.z + localRoll - bob * gunBobRoll});
}
