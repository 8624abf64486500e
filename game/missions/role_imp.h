#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/layer_mask.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/missions/role_state.h"

namespace engine {
class GameObject;
class NavMeshAgent;
} // namespace engine

// Selects a clip-name list of RoleImp when names are added one by one.
enum class RoleAnim : int {
  IdleAnim = 0,
  WalkAnim = 1,
  RunAnim = 2,
  WalkShootAnim = 3,
  RunShootAnim = 4,
  ShootAnim = 5,
  ReloadAnim = 6,
  DieAnim = 7,
  WalkRunAnim = 8,
  WalkRunStopShootAnim = 9,
  HitedAnim = 10,
};

// The base of the opponents whose bodies play named clips and walk on a navigation agent: the
// gangsters of GangsterQ and kin and the zombies of ZombieQ. It holds the state, the stats, the
// clip-name lists, the links to the player and the aim point (shared by the whole family), and
// the ground-plane geometry. Each frame the subclass's after-frame hook calls UpdateRole, which
// offers the state's clip to the animation driver through `callback` and runs the state's
// handler. The base never touches the animation itself. Main thread only.
class RoleImp : public engine::Component {
public:
  RoleState roleState = RoleState::Idle;
  RoleState preRoleState = RoleState::Idle;
  // Plays a clip by name; installed by the animation driver on the same object.
  std::function<void(const std::string&)> callback;
  engine::Ref<engine::NavMeshAgent> man;
  std::vector<std::string> idleAnimArrayList;
  std::vector<std::string> walkAnimArrayList;
  std::vector<std::string> runAnimArrayList;
  std::vector<std::string> walkShootAnimArrayList;
  std::vector<std::string> runShootAnimArrayList;
  std::vector<std::string> shootAnimArrayList;
  std::vector<std::string> reloadAnimArrayList;
  std::vector<std::string> dieAnimArrayList;
  std::vector<std::string> walkRunAnimArrayList;
  std::vector<std::string> walkRunStopShootAnimArrayList;
  std::vector<std::string> hitedAnimArrayList;
  // The clip of the current state; cleared by every state change.
  std::string curAnim;
  std::string prePlayAnimName;
  float walkSpeed = 1.7f;
  float runSpeed = 4.0f;
  glm::vec3 destination{0.0f};
  // Time of the last attack; 0 = not started.
  float beginAttackTime = 0;
  float attackTimeInterval = 0.1f;
  float attackforce = 1;
  // Skill 0..100 (zombies: the chance to head for the player).
  float roleAi = 0;
  // Start and length of the current timed pose or search leg; 0 = not started.
  float starTime = 0;
  float TIMELONG = 5.5f;
  float findingPlayerCount = 0;
  float hitPlayRandom = 1;
  // The current clip is a standing one (the agent is stopped).
  bool bStatic = true;
  float blood = 100;
  float fullBlood = 100;
  // Damage factor applied to the player's weapon power.
  float defense = 0.1f;
  int hitedCount = 0;
  std::vector<engine::Ref<engine::GameObject>> rolePoints;
  std::vector<engine::Ref<engine::GameObject>> hidePoints;
  // Layers that block sight.
  engine::LayerMask layerMask = engine::LayerMask::all();
  float REACHTARGETDISTANCE = 1.5f;
  // Origin of the sight line and of the zombie death effect.
  engine::Ref<engine::GameObject> headObj;

  static engine::Ref<engine::GameObject> playerObj;
  // The point the family aims at and tests sight to.
  static engine::Ref<engine::GameObject> towardPlayer;
  static std::string playerTag;
  static std::string towardTag;
  static void resetStatics();

  // The per-frame step: the player links, the state's clip, the state's handler.
  void UpdateRole();
  virtual void PlayFightingDestroyAi();
  virtual void PlayFightingEggAi();
  virtual void PlayFindingDestroyAi();
  virtual void PlayFindingEggAi();
  virtual void PlayIdleAi();
  virtual void PlayHideAi();
  virtual void PlayFightingAi();
  virtual void PlayReadyFightAi();
  virtual void PlayRandomWalkAi();
  virtual void PlayFindingPlayerAi();
  // Walks between points while a moving reload clip plays.
  virtual void PlayReloadAi();
  // The family member's damage and death rule.
  virtual void Killed(bool /*headShot*/) {}

  // Receiver of "ApplyDamage": ignored once dead.
  void ApplyDamage(bool headShot);
  // The coin credit of a death (the mission's coins only).
  void RoleDIe();
  // The one transition function: history, state, and a cleared clip.
  void ChangeRoleState(RoleState rs);
  void SetRoleState(RoleState rs) { roleState = rs; }
  // The set-up a subclass runs when it is first updated.
  void StartRole();
  void AddAnimName(RoleAnim which, const std::string& name);
  // Builds the walk-or-run and the any-shooting lists from the others.
  void AnimAddOk();
  void PlayAnim();
  void PlayAnim(const std::vector<std::string>& names);
  void PlayAi();

  // Queries; heights are ignored everywhere.
  static float Distance2Pos(glm::vec3 a, glm::vec3 b);
  bool NearTarget(const engine::GameObject* target) const;
  bool NearTarget(const engine::GameObject* target, float distance) const;
  bool NearDestination() const;
  bool NoObstacle() const;
  bool CanSeeTarget(const engine::GameObject* target) const;
  void RandomDestination();
  // Turns towards the target by frame time x 5; true when the heading changed by at most 0.1.
  bool TowardTarget(const engine::GameObject* target);

  void SetMoveSpeed(glm::vec3 to, float speed);
  void Stop();

  void ResetAnim() { curAnim.clear(); }
  void SetAnim(const std::string& name) { curAnim = name; }
  static void SetPlayerObj(engine::GameObject* o) { playerObj = o; }
  static void SetTowardPlayer(engine::GameObject* o) { towardPlayer = o; }
  static void SetPlayerTag(const std::string& tag) { playerTag = tag; }
  static void SetTowardTag(const std::string& tag) { towardTag = tag; }
  void SetWalkSpeed(float v) { walkSpeed = v; }
  void SetRunSpeed(float v) { runSpeed = v; }
  void SetDestination(glm::vec3 d) { destination = d; }
  void SetAttackTimeInterval(float v) { attackTimeInterval = v; }
  void SetAttackforce(float v) { attackforce = v; }
  void SetRoleAi(float v) { roleAi = v; }
  void SetHitPlayRandom(float v) { hitPlayRandom = v; }
  void SetReachTargetDistance(float v) { REACHTARGETDISTANCE = v; }
  float GetDefense() const { return defense; }
  void SetDefense(float v) { defense = v; }
  void SetBlood(float v) { blood = v; }
  void SetFullBlood(float v) { fullBlood = v; }

  // A bare RoleImp only sets itself up.
  void start() override;

  static void describe(engine::ClassBuilder<RoleImp>& c);

protected:
  // What a hit takes: the held weapon's power (doubled for the head) times the defence.
  float hitDamage(bool headShot) const;
  // Arrived: the body is within the reach of the agent's destination.
  bool reachedAgentDestination() const;
  // Walks the agent to a point without touching its speed.
  void resumeTo(glm::vec3 to);
  // The body of a death: blood 0, the head-shot banner and sound, the counters, the health bar
  // hidden, the tag "GangstersDeath", the agent removed.
  void markDead(bool headShot, int& headshots, int& killedCount);
  // The idle step of the clip family: on sight of the aim point the given state and a fresh
  // destination, else to a random hide point.
  void idleOrHide(RoleState onSight);
  // Starts, and when run out restarts, a search leg of a random length in [shortest, longest)
  // seconds; each restart counts a leg and picks a new destination.
  void searchLeg(float shortest, float longest);
  static void findPlayerLinks();
};
