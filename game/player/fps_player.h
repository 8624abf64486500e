#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/content/template_ref.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/component.h"
#include "engine/scene/peer.h"
#include "engine/scene/ref.h"

namespace engine {
class AudioSource;
class Transform;
} // namespace engine
class FPSRigidBodyWalker;
class Ironsights;
class PlayerWeapons;
class WeaponBehavior;

// The player state of the rig, on the object tagged "Player": takes damage, ends the mission at
// health 0, gives hurt feedback, keeps the zoom toggle, rolls the dead player's view and, after
// its own physics step, consumes the HUD's one-shot flags. Its execution order puts every hook
// after the movement's and the weapon's, so those see a press for the whole step. Health is
// PlayerR::blood of the shared record. Key bindings are key names ("space"), empty for none.
class FPSPlayer : public engine::Component {
public:
  std::vector<engine::Ref<engine::GameObject>> children;
  engine::Ref<engine::GameObject> weaponObj;
  engine::TemplateRef levelLoadFadeObj;
  engine::TemplateRef healthGuiObj;
  engine::TemplateRef helpGuiObj;
  engine::TemplateRef CrosshairGuiObj;
  engine::Transform* mainCamTransform = nullptr;

  float maximumHitPoints = 200;
  float gotHitTimer = -1;
  float painScreenKickAmt = 0.016f;
  float bulletTimeSpeed = 0.35f;
  float pausedTime = 0;
  bool bulletTimeActive = false;

  bool zoomed = false;
  float zoomStart = -2;
  float zoomEnd = 0;
  bool zoomStartState = false;
  bool zoomEndState = false;
  float zoomDelay = 0.4f;

  engine::LayerMask rayMask = engine::LayerMask::none();
  bool pickUpBtnState = true;
  bool restarting = false;

  engine::AudioClipRef painLittle, painBig, painDrown;
  engine::AudioClipRef gasp, catchBreath, jumpfx;
  engine::AudioClipRef die, dieDrown;
  engine::AudioClipRef enterBulletTimeFx, exitBulletTimeFx;
  bool useAxisInput = false;

  std::string pauseGame, enterBulletTime, restartScene, use;
  std::string sprint, fire, reload;
  std::string fireMode;
  std::string dropWeapon, holsterWeapon, selectNextWeapon, selectPreviousWeapon;
  std::string selectWeapon1, selectWeapon2, selectWeapon3, selectWeapon4, selectWeapon5,
      selectWeapon6;

  // Receiver of "ApplyDamage" with a float amount.
  void ApplyDamage(float damage);
  // Receiver of "HealPlayer": adds the amount, up to the mission's full health.
  void HealPlayer(float healAmt);
  // Consumes the HUD's one-shot Zoom, Jump and Crouch flags.
  void FixedUpdateDelay();
  void Die();

  // Whether the named key binding is held or went down this frame; false when unbound.
  static bool bindingHeld(const std::string& key);
  static bool bindingDown(const std::string& key);

  void start() override;
  void update() override;
  void fixedUpdate() override;

  static void describe(engine::ClassBuilder<FPSPlayer>& c);

private:
  void findRig();
  void rollView();
  void zoomInput();
  void useRay();
  void hurtFeedback(float hit);
  void painSound(float hit);
  void painKick(float hit);

  engine::Ref<FPSRigidBodyWalker> m_walker;
  engine::Ref<Ironsights> m_ironsights;
  engine::Ref<PlayerWeapons> m_weapons;
  engine::Ref<WeaponBehavior> m_weapon;
  // The rig's components behind the handles above, and this object's source, looked up again
  // only when the world's structure changes: findRig runs every physics step.
  engine::Peer<FPSRigidBodyWalker> m_walkerPeer;
  engine::Peer<Ironsights> m_ironsightsPeer;
  engine::Peer<PlayerWeapons> m_weaponsPeer;
  engine::Peer<WeaponBehavior> m_weaponPeer;
  engine::Peer<engine::AudioSource> m_source;
  // The most health seen this mission, the most a heal restores (never below 100).
  float m_fullHealth = 100;
};
