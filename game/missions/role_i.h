#pragma once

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

// The base of the opponents animated by a state machine with parameters: the role state and
// its history, the dispatch of the per-state AI operations (hooks filled by the subclass), the
// walk destinations drawn from the map's point groups, the sight, distance and turn tests, the
// hit rule of "ApplyDamage" and the coin credit at death. Distances are on the ground plane.
// The player links are shared by every opponent through statics. Main thread only.
class RoleI : public engine::Component {
public:
  RoleState roleState = RoleState::Idle;
  RoleState preRoleState = RoleState::Idle;
  engine::Ref<engine::NavMeshAgent> man;
  glm::vec3 destination{0.0f};
  // Time of the last shot; 0 = none in this burst.
  float beginAttackTime = 0;
  float attackTimeInterval = 0.1f;
  // The mission's skill; stored by the difficulty formulas, read by nothing here.
  float roleAi = 0;
  float attackforce = 1;
  // Start and length of the current pose or search leg (seconds).
  float starTime = 0;
  float TIMELONG = 5.5f;
  float findingPlayerCount = 0;
  float hitPlayRandom = 1;
  float blood = 100;
  float fullBlood = 100;
  float defense = 0.1f;
  int hitedCount = 0;
  // Layers that block sight.
  engine::LayerMask layerMask = engine::LayerMask::all();
  float REACHTARGETDISTANCE = 0.5f;
  // The eye point of the sight test.
  engine::Ref<engine::GameObject> headObj;
  std::vector<engine::Ref<engine::GameObject>> rolePoints;
  std::vector<engine::Ref<engine::GameObject>> hidePoints;

  static std::string playerTag;
  static std::string towardTag;
  static engine::Ref<engine::GameObject> playerObj;
  // What opponents look at, aim at and test sight to.
  static engine::Ref<engine::GameObject> towardPlayer;
  static void resetStatics();

  // The set-up a subclass runs when it is first updated.
  void StartRole();
  // The AI step of the current state.
  virtual void UpdateRole();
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
  virtual void PlayReloadAi() {}
  // The one transition function: the state, its history and a new destination for it.
  virtual void ChangeRoleState(RoleState rs);
  // The damage and death step of the subclass.
  virtual void Killed(bool /*headShot*/) {}
  virtual void ReloadComplete() {}
  virtual void SeekHostageAi() {}
  virtual void NurseHostage() {}

  // Changes the state without drawing a destination.
  void SetRoleState(RoleState rs);
  void RandomDestination();

  // Queries.
  bool NoObstacle() const;
  bool CanSeeTarget(const engine::GameObject* target) const;
  static float Distance2Pos(glm::vec3 a, glm::vec3 b);
  bool NearTarget(const engine::GameObject* target) const;
  bool NearTarget(const engine::GameObject* target, float distance) const;
  bool NearDestination() const;
  // Turns towards the target by frame time x 5; true when the heading changed by at most 0.1.
  bool TowardTarget(const engine::GameObject* target);
  void TowardTargetJustNow(const engine::GameObject* target);

  // The player's hit with the head-shot flag.
  void ApplyDamage(bool headShot);
  // The coin credit of a death.
  void RoleDIe();

  static void SetPlayerObj(engine::GameObject* o);
  static void SetTowardPlayer(engine::GameObject* o);
  static void SetPlayerTag(const std::string& tag) { playerTag = tag; }
  static void SetTowardTag(const std::string& tag) { towardTag = tag; }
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

  // The point group "GenerateGangstersPoints/Map n/<group>" of the current map and all its
  // descendants; empty (logged) when a node is missing.
  static std::vector<engine::GameObject*> mapPointGroup(const char* group);

  static void describe(engine::ClassBuilder<RoleI>& c);

protected:
  static void findPlayerLinks();
};
