#pragma once

#include <string>

#include "engine/scene/ref.h"
#include "game/missions/g_type.h"
#include "game/missions/role_imp.h"

namespace engine {
class Animation;
class ParticleSystem;
} // namespace engine

// The gunman of the clip-animation family: hides, waits, fights from cover or on the move,
// searches for the player when he loses sight, reloads every 30 shots and hits with a set
// chance. No mission manager spawns him; he acts wherever a scene or template carries him and
// reports his death to the elite manager in the elite mode, else to the competitive one.
// Main thread only.
class GangsterQ : public RoleImp {
public:
  using Base = RoleImp;

  engine::Ref<engine::ParticleSystem> fireEffectParticleSystem;
  // Rounds left in the magazine.
  float bulletsPerClip = 30;
  // Chooses the clip names and the gun sounds.
  GType gtType = GType::GTAK47;

  void SetGType(GType g) { gtType = g; }

  void PlayIdleAi() override;
  void PlayHideAi() override;
  void PlayFightingAi() override;
  void PlayReadyFightAi() override;
  void PlayRandomWalkAi() override;
  void PlayFindingPlayerAi() override;
  void Killed(bool headShot) override;
  // One attack attempt while facing the aim point.
  virtual void ShootGun();
  // Receiver of "ReloadComplete" from the animation driver.
  void ReloadComplete();

  void start() override;
  void lateUpdate() override;

  static void describe(engine::ClassBuilder<GangsterQ>& c);

protected:
  // The hit draw and its message to the player.
  void hitPlayer(bool logIt);
  // Steps of the fighting handler that move or hold the pose (shared with the knife fighter).
  void fightingPose();
  // A random leg on the walk: arrived, a new one.
  void walkLeg();
};

// A knife fighter: has to come within reach of the aim point, stabs at once and needs no
// reload.
class GangsterKnifeQ : public GangsterQ {
public:
  using Base = GangsterQ;

  void PlayFightingAi() override;
  void PlayFindingPlayerAi() override;
  void ShootGun() override;

  static void describe(engine::ClassBuilder<GangsterKnifeQ>& c);
};

// A gunman with the sniper rifle's sounds and no wait before his first shot.
class GangsterSniperQ : public GangsterQ {
public:
  using Base = GangsterQ;

  void ShootGun() override;

  static void describe(engine::ClassBuilder<GangsterSniperQ>& c);
};

// The clip player of a gangster: cross-fades to each clip asked for, plays reload and death
// clips once, and tells the gangster when a reload clip has run out ("ReloadComplete").
// Main thread only.
class GangsterQAnim : public engine::Component {
public:
  std::string preAimName;
  // A once-only reload clip is playing.
  bool bReload = false;
  // A looped clip was asked for and is not yet confirmed playing.
  bool bTest = false;
  // The death clip was started; it stays on its last pose.
  bool bDeath = false;

  void playAnimByName(const std::string& name);

  void awake() override;
  void update() override;

  static void describe(engine::ClassBuilder<GangsterQAnim>& c);

private:
  engine::Ref<engine::Animation> m_animation;
};
