#pragma once

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/physics/collision.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"

class WeaponR;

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
  float reloadLastTime = 1.2f;
  float reloadLastStartTime = 0;

  engine::AudioClipRef fireSnd;
  engine::AudioClipRef noammoSnd;
  // The gun's record; set when the weapon becomes active. Not owned.
  WeaponR* weapon = nullptr;

  // Tries one shot; the gates decide whether it fires.
  void Fire();
  // What a ray's hit does: pushes, damage messages, medical packs.
  void HitObject(const engine::RaycastHit& hit, glm::vec3 direction);
  // The camera's ray through the screen centre.
  glm::vec3 SprayDirection() const;
  void WeaponKick();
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
  engine::Routine fireOneShot();
  engine::Routine reloadSteps();
  void startReload();
  void reloadStep(float now);
  bool reloadInProgress() const;
  bool melee() const { return meleeSwingDelay > 0; }
  bool fireHeld() const;
  void bringGunUp(float now);
  void gunUpOrDown(float now);
};
