#pragma once

#include <memory>

#include "engine/content/template_ref.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/player_r.h"

namespace engine {
class CharacterController;
class GameObject;
class ParticleSystem;
} // namespace engine
class ArmR;
class EffectsManagerR;
class WeaponManagerR;
class WeaponR;

// Holder of the run's player record and, besides, a second and simpler player rig on the
// engine's character controller: it walks by the movement stick, crouches, jumps, raises a
// sniper scope, fires by ray through the crosshair, throws grenades, stabs and takes damage.
// It talks to the arms animation and the gun sound controllers only by messages. Apart from
// its frame step and its set-up its operations are entry points that a scene binds to
// buttons, animation events or messages; it stays inert until `InitPlayer`.
class PlayerRManager : public engine::Component {
public:
  // The single player record, made by the game-state start-up and kept for the run.
  static std::unique_ptr<PlayerR> player;
  // The objects tagged "Arms" and "Sight", looked up by InitPlayer while not set or gone.
  static engine::Ref<engine::GameObject> armObj;
  static engine::Ref<engine::GameObject> sightObject;
  // No record until the start-up makes one; no arms or scope looked up.
  static void resetStatics();

  static PlayerR* GetPlayer() { return player.get(); }

  WeaponManagerR* weaponManager = nullptr;
  engine::Ref<EffectsManagerR> effectsManager;
  engine::Ref<ArmR> arm;
  engine::Ref<engine::GameObject> gunObject;
  engine::Ref<engine::GameObject> playerController;
  engine::Ref<engine::CharacterController> controller;
  float ccHeight = 0;
  bool enableShoot = false;
  bool bSight = false;
  bool bTmpSight = false;
  bool bReload = false;
  // The current gun's record, read again at each request so a gun taken by the HUD counts.
  WeaponR* weapon = nullptr;
  float normalMoveSpeed = 6;
  float squatMoveSpeed = 2.5f;
  bool bSquat = false;
  float beginShootTime = 0;
  engine::Ref<engine::GameObject> shootPos;
  engine::LayerMask layerMask = engine::LayerMask::all();
  float moveArmDistance = 0;
  engine::Ref<engine::ParticleSystem> fireEffect;
  float stepD = 0.04f;
  engine::TemplateRef bomb;
  bool bJump = false;
  float beginDoJump = 0;

  // Entry points.
  void InitPlayer(glm::quat rotation);
  void Jump();
  void DoHide();
  void DoNoHide();
  void DoSniper();
  // True when it started a reload, refused with a message, or one is running already.
  bool ReloadGun(bool forced);
  void shoot();
  void DoKnifeShoot();
  void ThrowBomb();
  void ApplyDamage(float amount);
  void setShoot(bool enable);
  void DoTmpNoSight(bool reload);
  bool isJuji() const;
  bool isKnife() const;

  void start() override;
  void update() override;
  static void describe(engine::ClassBuilder<PlayerRManager>& c);

private:
  // Named forms for buttons and messages.
  void initPlayerByName();
  void reloadGunByName(bool forced);
  void setShootByName(bool enable) { setShoot(enable); }

  void movePlayer();
  void speedUp();
  void moveGuns();
  void huiFuMoveGuns();
  void switchSightOrNo();
  void doShoot();
  // The shot ray from the main camera through the crosshair.
  bool aimRay(glm::vec3& origin, glm::vec3& direction) const;
  void hitGangster(engine::GameObject& hit, glm::vec3 point, bool head);
  void toastAndDryFire(const std::string& text);
  WeaponR* currentWeapon();
  int currentGun() const;
};
