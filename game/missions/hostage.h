#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
} // namespace engine

class Hostage;

enum class HostageRoleState : int { Stand = 0, Up = 1, Down = 2, Walk = 3 };

// Drives the hostage's animation state machine by its integer "iBLState": a request sets the
// state's code until the base layer is in that state, then -1.
class HLocomotion {
public:
  HLocomotion() = default;
  HLocomotion(engine::Animator* animator, Hostage* owner);

  void DoStand();
  void DoDown();
  void DoWalk();
  // Reports StandComplete to the hostage once the stand-up has played.
  void DoUp();

  bool bUp = false;

private:
  void request(const char* state, int code);

  engine::Ref<engine::Animator> m_animator;
  Hostage* m_owner = nullptr;
  int m_iBLState = 0;
};

// A hostage of the hostage-rescue mission: it calls for help in its down pose until the HUD's
// rescue bar sends "Rescued", then stands up, reports to the mission manager once the stand-up
// has played, thanks the player and follows him. Main thread only.
class Hostage : public engine::Component {
public:
  bool bRescued = false;
  HLocomotion hLocomotion;
  engine::Ref<engine::Animator> animator;
  HostageRoleState roleState = HostageRoleState::Down;
  engine::Ref<engine::NavMeshAgent> hostageNav;

  static engine::Ref<engine::GameObject> player;
  // The go voice has been played since a hostage last stood.
  static bool bPlayGo;
  static float playGoTime;
  static void resetStatics();

  void Rescued();
  void StandComplete();
  void PlayHelpMe();

  void start() override;
  void lateUpdate() override;

  static void describe(engine::ClassBuilder<Hostage>& c);

private:
  void followStep();
  void animationStep();
};
