#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class CapsuleCollider;
class Rigidbody;
class Transform;
} // namespace engine
class FPSPlayer;
class Footsteps;
class SmoothMouseLook;
class PlayerWeapons;

// Running key mode.
enum class sprintType {
  hold = 0,   // Runs while the key is held.
  toggle = 1, // Each press flips running.
  both = 2,   // A short press toggles, a long hold runs while held.
};

// Moves the first-person player with velocity changes of its rigid body once per physics step:
// walking from the movement stick, running, crouching, jumping, ladders, swimming, falls and
// their damage. Sits on the object tagged "Player" with a Rigidbody and a CapsuleCollider and
// publishes its state flags to the rest of the rig. The crouch toggle runs per frame, all else
// per physics step; the HUD's one-shot flags are consumed by FPSPlayer after this component's
// step. Main thread only.
class FPSRigidBodyWalker : public engine::Component {
public:
  engine::Ref<engine::GameObject> CameraObj;
  engine::Ref<engine::GameObject> weaponObj;

  // Settings.
  float walkSpeed = 4;
  float sprintSpeed = 9;
  sprintType sprintMode = sprintType::both;
  float sprintDelay = 0.4f;
  bool limitedSprint = true;
  float staminaForSprint = 5;
  bool catchBreathSound = true;
  float jumpSpeed = 3;
  float climbSpeed = 4;
  bool lowerGunForClimb = true;
  float swimSpeed = 4;
  float holdBreathDuration = 15;
  float backwardSpeedPercentage = 0.6f;
  float crouchSpeedPercentage = 0.55f;
  float strafeSpeedPercentage = 0.8f;
  float zoomSpeedPercentage = 0.6f;
  float crouchHeightPercentage = 0.5f;
  float playerHeightMod = 0;
  int gravity = 15;
  int slopeLimit = 40;
  int maxVelocityChange = 5;
  float fallingDamageThreshold = 5.5f;
  float antiBunnyHopFactor = 0.35f;
  engine::LayerMask clipMask = engine::LayerMask::all();

  // Derived when first updated.
  float standingCapsuleheight = 1.52f;
  float crouchingCapsuleHeight = 0.95f;
  float standingCamHeight = 0.6384f;
  float crouchingCamHeight = 0.3192f;
  float standingHeightChange = 1.57f;
  float crouchingHeightChange = 4.32f;
  float capsuleCastHeight = 0.75f;
  float rayCastHeight = 1.92f;
  float staminaForSprintAmt = 5;

  // State.
  float inputX = 0, inputY = 0;
  float inputXSmoothed = 0, inputYSmoothed = 0;
  float speed = 0;
  float speedAmtX = 1, speedAmtY = 1, crouchSpeedAmt = 1, zoomSpeedAmt = 1;
  bool zoomSpeed = false;
  bool grounded = false;
  bool rayTooSteep = false, capsuleTooSteep = false;
  glm::vec3 velocity{0.0f};
  glm::vec3 moveDirection{0.0f};
  glm::vec3 sweepPos{0.0f}, sweepHeight{0.0f};
  bool parentState = false;
  bool inWater = false, belowWater = false, swimming = false, holdingBreath = false;
  bool canWaterJump = true;
  float swimStartTime = 0, diveStartTime = 0;
  float swimmingVerticalSpeed = 0;
  float verticalSpeedAmt = 4;
  bool drowning = false;
  float drownStartTime = 0;
  float airTime = 0;
  bool airTimeState = false;
  float fallStartLevel = 0;
  float fallingDistance = 0;
  bool falling = false;
  bool climbing = false;
  bool noClimbingSfx = false;
  bool jumping = false;
  float jumpTimer = 0;
  bool jumpfxstate = true;
  bool jumpBtn = true;
  float landStartTime = 0;
  bool canRun = true;
  bool sprintActive = false;
  float sprintStart = -2, sprintEnd = 0;
  bool sprintStartState = false, sprintEndState = false;
  bool cancelSprint = false;
  float sprintStopTime = 0;
  bool sprintStopState = true;
  bool breathFxState = false;
  float midPos = 0.9f;
  bool crouched = false;
  bool crouchState = false;
  engine::AudioClipRef landfx;
  // Height of the capsule now (it eases between the standing and crouched heights).
  float capsuleHeight() const;

  // Falls hurt twice their height.
  void CalculateFallingDamage(float fallDistance);

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void onCollisionStay(const engine::Collision& collision) override;
  void onCollisionExit(const engine::Collision& collision) override;

  static void describe(engine::ClassBuilder<FPSRigidBodyWalker>& c);

private:
  bool findRig();
  bool headRoomClear() const;
  void readInput();
  void groundedStep(float now, float dt, glm::vec3 pos);
  void sprintInput(float now);
  void heightStep(float dt);
  void airStep(float now, glm::vec3 pos);
  void verticalSpeedStep();
  void breathStep(float now);
  void groundProbes(glm::vec3 pos);
  void turnBody();
  void moveStep(float now);
  void verticalForces(float now, float dt);
  void trackContacts(const engine::Collision& collision);
  void playAtCamera(const engine::AudioClipRef& clip, float volume) const;
  void restartLandClip() const;
  float lookPitch() const;
  bool zoomPressed() const;
  bool jumpPressed() const;
  bool crouchPressed() const;

  engine::Rigidbody* m_body = nullptr;
  engine::CapsuleCollider* m_capsule = nullptr;
  engine::Ref<FPSPlayer> m_player;
  engine::Ref<Footsteps> m_footsteps;
  engine::Ref<SmoothMouseLook> m_look;
  engine::Transform* m_mainCam = nullptr;
  // The world's structure and the look object when the peers above were last looked up:
  // findRig runs every frame and every physics step.
  uint64_t m_rigStructure = ~uint64_t{0};
  const engine::GameObject* m_rigLook = nullptr;
  bool m_swimCastHit = false;
  // Where the body sits when it leaves a moving platform.
  engine::Ref<engine::GameObject> m_restParent;
};
