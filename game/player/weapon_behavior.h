#pragma once

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/content/template_ref.h"
#include "engine/physics/collision.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/component.h"
#include "engine/scene/peer.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"

namespace engine {
class AudioSource;
}
class WeaponR;
class WeaponAudio;

// One first-person weapon object under the rig's weapon holder: fires the held gun by rays from
// the camera through the screen centre while fire is held, and keeps its magazine in step with
// the gun's own record.
class WeaponBehavior : public engine::Component {
public:
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::GameObject> weaponObj;
  engine::Ref<engine::GameObject> weaponMesh;
  // The GUNS index this object was loaded for; -1 for the unarmed object.
  int gunIndex = -1;

  // Slot bookkeeping.
  int weaponNumber = 0;
  // The player holds this weapon.
  bool haveWeapon = false;
  bool addsToTotalWeaps = true;
  bool droppable = false;
  bool dropWillDupe = false;

  // The empty-hands object: it never fires, reloads or zooms.
  bool unarmed = false;
  // Above 0 for a melee weapon: the swing length in seconds.
  float meleeSwingDelay = 0;
  // The weapon can aim; off for unarmed and melee weapons.
  bool canZoom = true;
  float zoomFOV = 55;
  bool PistolSprintAnim = false;

  // Where the weapon sits: at rest, in the running pose and while aiming, and the bob divisors
  // while running (1 = none).
  float weaponUnzoomXPosition = -0.02f, weaponUnzoomYPosition = 0.0127f;
  float weaponUnzoomXPositionSprint = 0.075f, weaponUnzoomYPositionSprint = 0.0075f;
  float weaponZoomXPosition = -0.07f, weaponZoomYPosition = 0.032f;
  float sprintBobAmountX = 1, sprintBobAmountY = 1;
  // Factors of the look lag, read by the gun sway.
  float swayAmountUnzoomed = 1, swayAmountZoomed = 1;

  // The gun is up (not lowered for running or climbing).
  bool canShoot = true;
  bool shooting = false;
  bool sprintState = false;
  bool sprintAnimState = false;
  float recoveryTime = 0;
  float recoveryTimeAmt = 0;
  float horizontal = 0, vertical = 0;
  int projectileCount = 1;
  bool fireModeSelectable = false;
  bool fireModeState = false;
  // One shot per press; `semiState` says the press has been used.
  bool semiAuto = false;
  bool semiState = false;
  bool fireableUnderwater = true;
  bool waterFireState = false;
  bool cantFireState = false;
  bool swingSide = false;
  float shootStartTime = -1;
  float range = 100;
  // Seconds between shots; the record's FRATES replaces it when the weapon becomes active.
  float fireRate = 0.097f;
  float fireAnimSpeed = 1;
  int force = 200;
  engine::LayerMask bulletMask = engine::LayerMask::all();
  float startTime = 0;
  float readyTime = 0.6f;
  // The last part of a reload is still playing.
  bool lastReload = false;
  int bulletsJustFired = 0;
  // Flash quad at the muzzle; also where rockets and grenades start.
  engine::Ref<engine::GameObject> muzzleFlash;
  glm::vec4 muzzleFlashColor{1, 1, 1, 0};
  // Alpha of the flash lost per second.
  float muzzleFlashReduction = 6.5f;
  engine::Ref<engine::GameObject> muzzleLightObj;
  float muzzleLightDelay = 0.1f;
  float muzzleLightReduction = 100;
  engine::Ref<engine::GameObject> muzzleSmokeParticles;
  glm::vec4 muzzleSmokeColor{1.0f};
  float muzzleSmokeAlpha = 0.25f;
  engine::Ref<engine::GameObject> barrelSmokeParticles;
  engine::Ref<engine::GameObject> barrelSmokePos;
  // Shots of a burst after which the barrel smokes.
  int barrelSmokeShots = 0;

  // Shell ejection: a physics shell and the visible shell that follows it.
  engine::TemplateRef shellPrefabRB;
  engine::TemplateRef shellPrefabMesh;
  engine::Ref<engine::GameObject> shellEjectPosition;
  glm::vec3 shellEjectDirection{0.0f};
  glm::vec3 shellScale{4.445f};
  float shellEjectDelay = 0;
  float shellForce = 0.2f;
  float shellUp = 0.75f, shellSide = 1, shellForward = 0.1f;
  float shellRotateUp = 0.25f, shellRotateSide = 0.25f;
  int shellDuration = 5;

  float kickUp = 7, kickSide = 2;
  float kickUpAmt = 0, kickSideAmt = 0;
  glm::quat kickRotation{1, 0, 0, 0};
  // Recoil passed on to the look.
  bool useViewClimb = false;
  float viewClimbUp = 1, viewClimbSide = 1, viewClimbRight = 0.75f;
  // Growing view climb in long bursts.
  bool useRecoilIncrease = false;
  int shotsBeforeRecoil = 4;
  float viewKickIncrease = 1.75f;

  // Magazine and spare magazines, mirrored into the gun's record.
  int bulletsPerClip = 30;
  int bulletsLeft = 0;
  int ammo = 0;
  int maxAmmo = 999;
  int bulletsToReload = 50;
  // Bullets missing at the end of the last reload.
  int bulletsNeeded = 0;
  float reloadTime = 1.75f;
  float reloadStartTime = 0;
  // A reload was completed early by running; cleared when the gun comes up.
  bool sprintReloadState = false;
  float reloadAnimSpeed = 1.15f;
  float readyAnimSpeed = 1;
  float shellRldAnimSpeed = 0.7f;
  float reloadLastTime = 1.2f;
  float reloadLastStartTime = 0;
  // End of the last shell-by-shell step.
  float reloadEndTime = 0;
  // Bullets added by shell-by-shell steps.
  int bulletsReloaded = 0;
  engine::AudioClipRef reloadSnd, reloadLastSnd, readySnd;

  engine::AudioClipRef fireSnd;
  engine::AudioClipRef noammoSnd;
  // The timed sound sequences; looked up on this object the first time they are needed.
  engine::Ref<WeaponAudio> weaponAudio;
  // The gun's record; set when the weapon becomes active. Not owned.
  WeaponR* weapon = nullptr;

  // Tries one shot; the gates decide whether it fires.
  void Fire();
  // What a ray's hit does: pushes, damage messages, medical packs.
  void HitObject(const engine::RaycastHit& hit, glm::vec3 direction);
  // The camera's ray through the screen centre.
  glm::vec3 SprayDirection() const;
  void WeaponKick();
  void MuzzFlash();
  // Leaves the HUD's scope and enters it again after 1 s.
  void ShowWp();
  // Enters the HUD's scope.
  void HideWp();
  // The defuse and rescue aim check of the bomb and hostage missions.
  // TODO: false until those missions' managers exist.
  // The defuse and rescue aim check: a bomb (mode 7) or an unfreed hostage (mode 6) under the
  // crosshair starts its HUD bar; looking off stops it. The frame step runs it in mode 7 only.
  bool BreakBombAndRescueHostage();
  // Takes the magazine, spare magazines and rate from the record of `gunIndex`.
  void loadRecord();
  // Spare magazines from the record, after the HUD bought or granted some.
  void SetAmmo();
  // Counter writes go through to the gun's record in memory.
  void setBulletsLeft(int value);
  void setAmmo(int value);

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  static void describe(engine::ClassBuilder<WeaponBehavior>& c);

private:
  // What the aim check's bar runs on; a new start resets the bar, so it starts only on a change.
  engine::Ref<engine::GameObject> m_aimTarget;
  engine::Routine fireOneShot();
  // The enable hook's ready part: the draw sound, and after a switch the ready clip.
  void becomeReady();
  engine::Routine reloadSteps();
  engine::Routine shellReloadSteps();
  engine::Routine spawnShell();
  // The grenade leaves the hand a moment after the throw.
  engine::Routine bomeToReady();
  void muzzleFade(float dt, float now);
  void fireModeKey();
  // Normalised time of this object's running-pose clip.
  float sprintPoseTime() const;
  void barrelSmoke(float now);
  void sprintPose(float now);
  void playOnSecondSource(const engine::AudioClipRef& clip, float volumeScale);
  WeaponAudio* audioSequences();
  // Where rockets and grenades start: the muzzle flash, else this object.
  glm::vec3 muzzlePosition() const;
  // The shell-by-shell reload: the magazine takes more than one reload step.
  bool shellByShell() const { return bulletsToReload > 0 && bulletsToReload < bulletsPerClip; }
  float m_muzzleLightTime = -1;
  void startReload();
  void reloadStep(float now);
  bool reloadInProgress() const;
  bool melee() const { return meleeSwingDelay > 0; }
  bool fireHeld() const;
  void bringGunUp(float now);
  void gunUpOrDown(float now);
  // The holder's sources, whose pitch follows the time scale every frame.
  engine::PeerList<engine::AudioSource> m_holderSources;
};
