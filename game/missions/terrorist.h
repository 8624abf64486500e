#pragma once

#include <glm/glm.hpp>

#include "engine/scene/ref.h"
#include "game/missions/g_type.h"
#include "game/missions/role_i.h"

namespace engine {
class Animator;
class ParticleSystem;
} // namespace engine

class Terrorist;

// The terrorist's random pose choices, each a whole number held in a float.
struct TAnimIndex {
  TAnimIndex();
  float fDie = 0;
  float fRandowmWalk = 0;
  float fFindingPlayer = 0;
  float fStandRunWalkOrCrouchShoot = 0;
  // A new fighting pose: three in ten a moving one.
  void RandowmStandRunOrWalkShoot();
};

// Drives the terrorist's animation state machine by its parameters: a request sets the layer's
// integer to the state's code until the layer is in that state, then to -1.
class TLocomotion {
public:
  TLocomotion() = default;
  TLocomotion(engine::Animator* animator, Terrorist* owner);

  void DoIdle();
  void DoWalk();
  void DoRun();
  void DoShoot(float f);
  void DoCrouchShoot(float f);
  void DoWalkShoot(float f);
  void DoRunShoot(float f);
  // Reports ReloadComplete to the terrorist once the reload state has played.
  void DoReload();
  void DoDie(float f);

  bool bReload = false;

private:
  void request(int layer, const char* state, int code, int param);
  void setSecondLayer(float weight);
  void setShoot(float f);

  engine::Ref<engine::Animator> m_animator;
  Terrorist* m_owner = nullptr;
  int m_iBLState = 0;
  int m_iNLState = 0;
  int m_fShoot = 0;
  int m_fDie = 0;
};

// The gun-carrying opponent of the competitive, hostage-rescue, bomb-defusal and elite
// missions: the AI of each state, the shooting, the reload and the death step, which reports to
// the mission manager of its class. Main thread only.
class Terrorist : public RoleI {
public:
  using Base = RoleI;

  engine::Ref<engine::ParticleSystem> fireEffectParticleSystem;
  // The muzzle; the tracer starts there.
  engine::Ref<engine::GameObject> shootPos;
  float bulletsPerClip = 30;
  GType gtType = GType::GTAK47;
  TLocomotion tLocomotion;
  engine::Ref<engine::Animator> animator;
  TAnimIndex tAnimIndex;
  // From the terrorist's position to its aiming point.
  glm::vec3 gBodyH{0.0f, 1.129618f, 0.0f};

  void SetGType(GType g) { gtType = g; }

  void PlayIdleAi() override;
  void PlayHideAi() override;
  void PlayFightingAi() override;
  void PlayReadyFightAi() override;
  void PlayRandomWalkAi() override;
  void PlayFindingPlayerAi() override;
  void Killed(bool headShot) override;
  void ReloadComplete() override;
  // True when a shot was fired.
  virtual bool ShootGun();

  // The animation step of the current state.
  void AnimationStep();

  void start() override;
  void lateUpdate() override;

  static void describe(engine::ClassBuilder<Terrorist>& c);

protected:
  // The state a fighter changes to when it loses sight of the player.
  virtual RoleState stateOnLostSight() const { return RoleState::FindingPlayer; }
  // The kill counters and census of the mission this class reports to.
  virtual void countDeath(bool headShot);
  void resumeTo(glm::vec3 to);
  void stopAgent();
  bool seesPlayer() const;
  bool nearPlayer() const;
  bool reachedAgentDestination(float reach) const;
  void fightAnimation();
  void die(bool headShot);
};
