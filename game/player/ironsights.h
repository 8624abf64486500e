#pragma once

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/peer.h"
#include "engine/scene/ref.h"

namespace engine {
class Animation;
class Camera;
class Transform;
} // namespace engine

class FPSPlayer;
class FPSRigidBodyWalker;
class HorizontalBob;
class PlayerWeapons;
class SmoothMouseLook;
class VerticalBob;
class WeaponBehavior;

// Aim input mode of the zoom button.
enum class zoomType {
  hold = 0,   // Aims while the button is held.
  toggle = 1, // Each press flips the aim.
  both = 2,   // A short press toggles, a long hold aims while held.
};

// Places the held weapon in front of the camera once per frame: decides whether the player
// really aims, eases the field of view toward the aim, running or normal value (the weapon
// camera a fixed amount narrower, one frame behind), moves the weapon toward its rest or aim
// position with the pose offsets, idle sway, bob, jump and switch drops and the look lag, and
// hands the bobs the amounts of the present pose. Sits on the object tagged "Player"; also
// carries the rig-wide `reloading` flag.
class Ironsights : public engine::Component {
public:
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::GameObject> weaponObj;
  engine::Ref<engine::GameObject> CameraObj;
  // The camera that draws the weapon; optional.
  engine::Ref<engine::GameObject> WeapCameraObj;
  // The held weapon object; set by every switch.
  engine::Ref<engine::GameObject> gunObj;

  float nextPosX = 0, nextPosY = 0;
  float newPosX = 0, newPosY = 0;
  // Smoothing velocities of x, of the field of view and of y.
  float dampVelocity = 0, dampVelocity2 = 0, dampVelocity3 = 0;
  glm::vec3 tempGunPos{0.0f};
  float defaultFov = 60;
  float sprintFov = 85;
  // The weapon camera's field of view is this much smaller.
  float weaponCamFovDiff = 20;
  float nextFov = 60, newFov = 60;
  // Smoothing time of the field of view; the first frame's value only.
  float FovSmoothSpeed = 0.15f;
  zoomType zoomMode = zoomType::both;
  // Look sensitivity factor while aiming.
  float zoomSensitivity = 0.5f;
  engine::AudioClipRef sightsUpSnd, sightsDownSnd;
  // Set: the next aim plays the raise sound; clear while aiming.
  bool zoomSfxState = true;
  // A reload is under way somewhere in the rig.
  bool reloading = false;

  // Target bob amounts and speeds of the four poses.
  float WalkHorizontalBobAmount = 0.11f, WalkVerticalBobAmount = 0.075f;
  float WalkBobPitchAmount = 0.0175f, WalkBobRollAmount = 0.01f, WalkBobSpeed = 12;
  float CrouchHorizontalBobAmount = 0.11f, CrouchVerticalBobAmount = 0.075f;
  float CrouchBobPitchAmount = 0.025f, CrouchBobRollAmount = 0.055f, CrouchBobSpeed = 8;
  float ZoomHorizontalBobAmount = 0.016f, ZoomVerticalBobAmount = 0.0075f;
  float ZoomBobPitchAmount = 0.001f, ZoomBobRollAmount = 0.008f, ZoomBobSpeed = 8;
  float SprintHorizontalBobAmount = 0.135f, SprintVerticalBobAmount = 0.16f;
  float SprintBobPitchAmount = 0.12f, SprintBobRollAmount = 0.075f, SprintBobSpeed = 19;

  // Current rest x of the weapon.
  float horizontalGunPosAmt = -0.02f;
  // Extra x of the running pose, eased in and out.
  float weaponUnzoomXPositionSprintAmt = 0;
  // Current amounts: vertical bob, roll, pitch, horizontal bob.
  float HBamt = 0.075f, HRamt = 0.125f, HPamt = 0.1f, GBamt = 0.075f;
  // Extra height of the running pose.
  float gunup = 0.015f;
  float gunRunSide = 1, gunRunUp = 1;
  // Bob divisor of the pose: 96, 128 or 216.
  float sprintBob = 0;
  float sprintBobAmtX = 0, sprintBobAmtY = 0;
  // Smoothing time of the weapon position.
  float yDampSpeed = 0;
  float bobDir = 0;
  // Pose offsets in y and x.
  float bobMove = 0, sideMove = 0;
  // Drop of the old weapon while a switch lowers it.
  float switchMove = 0;
  // Lowering of the gun while climbing.
  float climbMove = 0;
  float jumpmove = 0;
  // Landing dip handed over by the camera every frame.
  float jumpAmt = 0;
  float idleX = 0, idleY = 0;
  // Look-lag offsets, written by the gun sway.
  float side = 0, raise = 0;
  // Normalised time of the held weapon's running-pose clip.
  float gunAnimTime = 0;

  // The conditions of a real aim held in the last frame.
  bool aiming() const { return m_aiming; }

  void update() override;
  static void describe(engine::ClassBuilder<Ironsights>& c);

private:
  // The pose offsets and the target field of view.
  void poseStep(const WeaponBehavior& w, bool moving, float dt);
  void aimStep(const WeaponBehavior& w, float bx, float by, float k);
  void restStep(const WeaponBehavior& w, float bx, float by, float k);

  bool m_aiming = false;
  // The rig's components read every frame, kept until the world's structure changes.
  engine::Peer<FPSRigidBodyWalker> m_walker;
  engine::Peer<FPSPlayer> m_fps;
  engine::Peer<VerticalBob> m_vbob;
  engine::Peer<HorizontalBob> m_hbob;
  engine::Peer<PlayerWeapons> m_weapons;
  engine::Peer<SmoothMouseLook> m_look;
  engine::Peer<engine::Camera> m_weaponCam;
  engine::Peer<WeaponBehavior> m_gun;
  engine::Peer<engine::Animation> m_gunAnim;
};
