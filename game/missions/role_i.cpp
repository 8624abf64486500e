/*
 * Holds the behaviour shared by the state-machine opponents: choosing where to walk, dispatching
 * on the current state, sensing and turning to a target, and taking damage. StartRole collects the
 * map's points and must run before destinations can be drawn from them. UpdateRole then refreshes
 * the player links and calls the handler of the current state. A hit goes through ApplyDamage,
 * which switches the role to Fighting and hands over to Killed, while RoleDIe pays out the hits
 * counted so far. The player links and their tags are static, so all roles share them.
 */
#include "game/missions/role_i.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/missions/gangster_manager_s.h"
#include "game/missions/numerical_zombie_mode_manager.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/map_manager_r.h"
#include "ui/ingame/qdt.h"

std::string RoleI::playerTag;
std::string RoleI::towardTag;
engine::Ref<engine::GameObject> RoleI::playerObj;
engine::Ref<engine::GameObject> RoleI::towardPlayer;

void RoleI::resetStatics() {
  playerTag.clear();
  towardTag.clear();
  playerObj.reset();
  towardPlayer.reset();
}

namespace {

// A turn this small (degrees of heading) counts as already facing the target.
constexpr float kFacingDegrees = 0.1f;
constexpr float kTurnRate = 5.0f;

// The angle is measured about the vertical axis, 0 along +z and 90 along +x, so pitch has no
// effect on it.
float heading(const glm::quat& q) {
  glm::vec3 f = q * glm::vec3(0, 0, 1);
  return glm::degrees(std::atan2(f.x, f.z));
}

// The difference is wrapped into -180 to 180 first: from 170 to -170 is a turn of 20 degrees, not
// 340.
float headingChange(const glm::quat& a, const glm::quat& b) {
  float d = heading(b) - heading(a);
  while (d > 180.0f) d -= 360.0f;
  while (d < -180.0f) d += 360.0f;
  return std::fabs(d);
}

std::vector<engine::Ref<engine::GameObject>> refsOf(const std::vector<engine::GameObject*>& v) {
  std::vector<engine::Ref<engine::GameObject>> out;
  out.reserve(v.size());
  for (engine::GameObject* o : v) out.emplace_back(o);
  return out;
}

// Chooses evenly among the points that still exist; references to destroyed objects are dropped
// before the draw, and null is returned when none remain.
engine::GameObject* pick(const std::vector<engine::Ref<engine::GameObject>>& points) {
  std::vector<engine::GameObject*> live;
  for (auto& p : points)
    if (p) live.push_back(p.get());
  if (live.empty()) return nullptr;
  return live[engine::sharedRandom().range(0, static_cast<int>(live.size()))];
}

} // namespace

void RoleI::describe(engine::ClassBuilder<RoleI>& c) {
  c.method("ApplyDamage", &RoleI::ApplyDamage)
      .field("layerMask", &RoleI::layerMask)
      .field("headObj", &RoleI::headObj)
      .field("REACHTARGETDISTANCE", &RoleI::REACHTARGETDISTANCE)
      .field("defense", &RoleI::defense)
      .field("blood", &RoleI::blood);
}

std::vector<engine::GameObject*> RoleI::mapPointGroup(const char* group) {
  engine::GameObject* root = engine::World::get().findWithTag("GenerateGangstersPoints");
  if (!root) {
    engine::log::warning("no object tagged GenerateGangstersPoints");
    return {};
  }
  // Without a map manager the first map's points are used. Index 2 with group HidePoint gives the
  // path Map2/HidePoint.
  int n = GameR::mapManager ? GameR::mapManager->GetCurMapIndex() : 1;
  std::string path = "Map" + std::to_string(n) + "/" + group;
  engine::GameObject* node = root->findChild(path);
  if (!node) {
    engine::log::warning("no point group GenerateGangstersPoints/" + path);
    return {};
  }
  return GangsterManagerS::collectPoints(node);
}

void RoleI::SetPlayerObj(engine::GameObject* o) {
  playerObj = o;
}

void RoleI::SetTowardPlayer(engine::GameObject* o) {
  towardPlayer = o;
}

// A link that is set is left alone, and an empty one is looked up again by its tag on each call,
// so a player that appears late is still found. An empty tag means no search.
void RoleI::findPlayerLinks() {
  engine::World& world = engine::World::get();
  if (!playerObj && !playerTag.empty()) playerObj = world.findWithTag(playerTag);
  if (!towardPlayer && !towardTag.empty()) towardPlayer = world.findWithTag(towardTag);
}

void RoleI::StartRole() {
  // Points that were already assigned are kept; the map is searched just for an empty list. Both
  // lists must be filled before RandomDestination draws from them.
  if (rolePoints.empty()) rolePoints = refsOf(mapPointGroup("FreePoint"));
  if (hidePoints.empty()) hidePoints = refsOf(mapPointGroup("HidePoint"));
  man = gameObject()->get<engine::NavMeshAgent>();
  RandomDestination();
}

void RoleI::RandomDestination() {
  // A hiding role always heads for a hide point. Other states do so half the time, as 0 to 4 are
  // five of the ten possible draws.
  bool hide = roleState == RoleState::Hide || engine::sharedRandom().range(0, 10) <= 4;
  // With no live point in the chosen list the previous destination stays in force.
  if (engine::GameObject* p = pick(hide ? hidePoints : rolePoints))
    destination = p->transform().position();
}

void RoleI::SetRoleState(RoleState rs) {
  // Saved before it is overwritten. Setting the same state twice therefore leaves preRoleState
  // equal to roleState.
  preRoleState = roleState;
  roleState = rs;
}

void RoleI::ChangeRoleState(RoleState rs) {
  // The state is set first because RandomDestination reads it, so a switch to Hide gets a hide
  // point at once.
  SetRoleState(rs);
  RandomDestination();
}

void RoleI::UpdateRole() {
  // The handlers rely on the player links, so these are refreshed before the dispatch.
  findPlayerLinks();
  switch (roleState) {
  case RoleState::Idle:
    return PlayIdleAi();
  case RoleState::Hide:
    return PlayHideAi();
  case RoleState::RandomWalk:
    return PlayRandomWalkAi();
  case RoleState::ReadyFight:
    return PlayReadyFightAi();
  case RoleState::Fighting:
    return PlayFightingAi();
  case RoleState::FightingDestroyObj:
    return PlayFightingDestroyAi();
  case RoleState::FightingEggObj:
    return PlayFightingEggAi();
  case RoleState::FindingPlayer:
    return PlayFindingPlayerAi();
  case RoleState::FindingDestroyObj:
    return PlayFindingDestroyAi();
  case RoleState::FindingEggObj:
    return PlayFindingEggAi();
  case RoleState::Reload:
    return PlayReloadAi();
  case RoleState::NurseHostage:
    return NurseHostage();
  case RoleState::SeekHostage:
    return SeekHostageAi();
  // These three states run no handler, so the role stays in them until something else changes its
  // state.
  case RoleState::None:
  case RoleState::Die:
  case RoleState::Hited:
    return;
  }
}

// This handler and the ones after it just log their name, which makes them harmless defaults for
// states a role gives no behaviour of its own.
void RoleI::PlayFightingDestroyAi() {
  engine::log::info("PlayFightingDestroyAi");
}
void RoleI::PlayFightingEggAi() {
  engine::log::info("PlayFightingEggAi");
}
void RoleI::PlayFindingDestroyAi() {
  engine::log::info("PlayFindingDestroyAi");
}
void RoleI::PlayFindingEggAi() {
  engine::log::info("PlayFindingEggAi");
}
void RoleI::PlayIdleAi() {
  engine::log::info("PlayIdleAi");
}
void RoleI::PlayHideAi() {
  engine::log::info("PlayHideAi");
}
void RoleI::PlayFightingAi() {
  engine::log::info("PlayFightingAi");
}
void RoleI::PlayReadyFightAi() {
  engine::log::info("PlayReadyFightAi");
}
void RoleI::PlayRandomWalkAi() {
  engine::log::info("PlayRandomWalkAi");
}
void RoleI::PlayFindingPlayerAi() {
  engine::log::info("PlayFindingPlayerAi");
}

bool RoleI::NoObstacle() const {
  if (!towardPlayer) return false;
  // The line starts at the head when there is one, since from the object's own position low cover
  // could block it.
  glm::vec3 from = headObj ? headObj->transform().position() : transform().position();
  return !engine::Physics::linecast(from, towardPlayer->transform().position(), layerMask);
}

bool RoleI::CanSeeTarget(const engine::GameObject* target) const {
  if (!target || !NoObstacle()) return false;
  glm::vec3 to = target->transform().position() - transform().position();
  // A positive dot product means less than 90 degrees off the forward direction, so anything in
  // the front half counts.
  return glm::dot(transform().forward(), to) > 0.0f;
}

// Height is ignored: (0, 5, 0) and (3, 0, 4) are 5 apart. The near tests built on this also treat
// points on different floors as close when they lie above each other.
float RoleI::Distance2Pos(glm::vec3 a, glm::vec3 b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

bool RoleI::NearTarget(const engine::GameObject* target) const {
  return NearTarget(target, REACHTARGETDISTANCE);
}

bool RoleI::NearTarget(const engine::GameObject* target, float distance) const {
  return target && Distance2Pos(transform().position(), target->transform().position()) < distance;
}

bool RoleI::NearDestination() const {
  return Distance2Pos(transform().position(), destination) < REACHTARGETDISTANCE;
}

// Turns a step toward the target on each call and reports whether the turn is practically
// finished, so it has to be called every frame until it returns true.
bool RoleI::TowardTarget(const engine::GameObject* target) {
  if (!target) return false;
  glm::vec3 to = target->transform().position() - transform().position();
  // A target at the same spot gives no direction, and normalizing a zero vector would yield an
  // invalid rotation.
  if (glm::length(to) < 1e-5f) return true;
  glm::quat from = transform().rotation();
  glm::quat wanted = engine::mathf::lookRotation(glm::normalize(to), glm::vec3(0, 1, 0));
  glm::quat next = engine::mathf::slerp(from, wanted, engine::Time::deltaTime() * kTurnRate);
  transform().setRotation(next);
  // This compares the step just made, not the angle left. At 0.02 s a frame a step is about a
  // tenth of the rest, so true comes at roughly 1 degree from the target.
  return headingChange(from, next) <= kFacingDegrees;
}

void RoleI::TowardTargetJustNow(const engine::GameObject* target) {
  if (!target) return;
  glm::vec3 to = target->transform().position() - transform().position();
  if (glm::length(to) < 1e-5f) return;
  transform().setRotation(engine::mathf::lookRotation(glm::normalize(to), glm::vec3(0, 1, 0)));
}

void RoleI::ApplyDamage(bool headShot) {
  // A dead role ignores further hits, so neither the player's hit counter nor hitedCount grows
  // after death.
  if (roleState == RoleState::Die) return;
  if (PlayerR* p = PlayerRManager::player.get()) p->shoothited += 1;
  // Counted before Killed runs, so a reward paid for this very hit already includes it.
  hitedCount += 1;
  findPlayerLinks();
  // A role hit from behind or from cover snaps round to the player at once instead of turning
  // gradually.
  if (!CanSeeTarget(towardPlayer.get())) TowardTargetJustNow(towardPlayer.get());
  ChangeRoleState(RoleState::Fighting);
  Killed(headShot);
}

// Pays the kill's coins to the running total, to the player and to the display, using one computed
// amount so that all three agree. Each call pays again, so a death should reach it once.
void RoleI::RoleDIe() {
  int c = NumericalZombieModeManager::rewardCoins(hitedCount);
  GameManagerR::rewardCoins += c;
  if (PlayerR* p = PlayerRManager::player.get()) p->coins += c;
  if (QDT* q = QDT::qdt.get()) q->ShowCoins(c);
}
