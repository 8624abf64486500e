/*
 * Drives an opponent from its state: UpdateRole refreshes the shared player links, PlayAnim offers
 * one clip of the state's list to the callback, then PlayAi runs the state's handler. The clip
 * name picks the movement, since PlayAnim sets the agent's speed and bStatic from its prefix, and
 * handlers read bStatic and curAnim afterwards. StartRole has to run first, to find the agent and
 * the map points. Hits come in by ApplyDamage and reach the subclass in Killed, which can build on
 * hitDamage, markDead and RoleDIe.
 */
#include "game/missions/role_imp.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/missions/game_play_r.h"
#include "game/missions/numerical_zombie_mode_manager.h"
#include "game/missions/role_i.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "ui/ingame/qdt.h"

engine::Ref<engine::GameObject> RoleImp::playerObj;
engine::Ref<engine::GameObject> RoleImp::towardPlayer;
std::string RoleImp::playerTag;
std::string RoleImp::towardTag;

// Tags are cleared along with the links: StartRole keeps a tag that is already set, and
// findPlayerLinks would look the old one up again.
void RoleImp::resetStatics() {
  playerObj.reset();
  towardPlayer.reset();
  playerTag.clear();
  towardTag.clear();
}

namespace {

// A turn this small (degrees of heading) counts as already facing the target.
constexpr float kFacingDegrees = 0.1f;
constexpr float kTurnRate = 5.0f;

float heading(const glm::quat& q) {
  glm::vec3 f = q * glm::vec3(0, 0, 1);
  return glm::degrees(std::atan2(f.x, f.z));
}

// Wraps the difference into -180..180 before taking its size. From 170 to -170 the raw value is
// -340, plus 360 is 20, so the short way round is measured.
float headingChange(const glm::quat& a, const glm::quat& b) {
  float d = heading(b) - heading(a);
  while (d > 180.0f) d -= 360.0f;
  while (d < -180.0f) d += 360.0f;
  return std::fabs(d);
}

bool startsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

std::vector<engine::Ref<engine::GameObject>> refsOf(const std::vector<engine::GameObject*>& v) {
  return {v.begin(), v.end()};
}

// Points whose object is gone are left out first, so the draw is even among the live ones. Null
// when none is left; the callers then keep their old destination.
engine::GameObject* pick(const std::vector<engine::Ref<engine::GameObject>>& points) {
  std::vector<engine::GameObject*> live;
  for (auto& p : points)
    if (p) live.push_back(p.get());
  if (live.empty()) return nullptr;
  return live[engine::sharedRandom().range(0, static_cast<int>(live.size()))];
}

} // namespace

void RoleImp::describe(engine::ClassBuilder<RoleImp>& c) {
  c.method("ApplyDamage", &RoleImp::ApplyDamage)
      .field("walkSpeed", &RoleImp::walkSpeed)
      .field("runSpeed", &RoleImp::runSpeed)
      .field("attackTimeInterval", &RoleImp::attackTimeInterval)
      .field("attackforce", &RoleImp::attackforce)
      .field("roleAi", &RoleImp::roleAi)
      .field("hitPlayRandom", &RoleImp::hitPlayRandom)
      .field("blood", &RoleImp::blood)
      .field("fullBlood", &RoleImp::fullBlood)
      .field("defense", &RoleImp::defense)
      .field("layerMask", &RoleImp::layerMask)
      .field("REACHTARGETDISTANCE", &RoleImp::REACHTARGETDISTANCE)
      .field("headObj", &RoleImp::headObj);
}

void RoleImp::start() {
  StartRole();
  engine::log::info("RoleImpStart");
}

// A link is searched for only while it is empty, so the scene lookup ends once the object is found
// and resumes if the link goes empty again.
void RoleImp::findPlayerLinks() {
  engine::World& world = engine::World::get();
  if (!playerObj && !playerTag.empty()) playerObj = world.findWithTag(playerTag);
  if (!towardPlayer && !towardTag.empty()) towardPlayer = world.findWithTag(towardTag);
}

void RoleImp::StartRole() {
  // An opponent placed in a scene has no spawner to name its targets: the usual ones.
  if (playerTag.empty()) playerTag = "Player";
  if (towardTag.empty()) towardTag = "TowardTo";
  if (rolePoints.empty()) rolePoints = refsOf(RoleI::mapPointGroup("FreePoint"));
  if (hidePoints.empty()) hidePoints = refsOf(RoleI::mapPointGroup("HidePoint"));
  engine::log::info("rolePoints " + std::to_string(rolePoints.size()) + " hidePoints " +
                    std::to_string(hidePoints.size()));
  man = gameObject()->get<engine::NavMeshAgent>();
  // Has to follow the filling of both point lists, from which it draws.
  RandomDestination();
}

// The history is one step deep. With the clip name cleared, PlayAnim draws from the new state's
// list; otherwise the old clip would go on being offered.
void RoleImp::ChangeRoleState(RoleState rs) {
  preRoleState = roleState;
  roleState = rs;
  curAnim.clear();
}

void RoleImp::AddAnimName(RoleAnim which, const std::string& name) {
  switch (which) {
  case RoleAnim::IdleAnim:
    return idleAnimArrayList.push_back(name);
  case RoleAnim::WalkAnim:
    return walkAnimArrayList.push_back(name);
  case RoleAnim::RunAnim:
    return runAnimArrayList.push_back(name);
  case RoleAnim::WalkShootAnim:
    return walkShootAnimArrayList.push_back(name);
  case RoleAnim::RunShootAnim:
    return runShootAnimArrayList.push_back(name);
  case RoleAnim::ShootAnim:
    return shootAnimArrayList.push_back(name);
  case RoleAnim::ReloadAnim:
    return reloadAnimArrayList.push_back(name);
  case RoleAnim::DieAnim:
    return dieAnimArrayList.push_back(name);
  case RoleAnim::HitedAnim:
    return hitedAnimArrayList.push_back(name);
  case RoleAnim::WalkRunAnim:
  case RoleAnim::WalkRunStopShootAnim:
    return; // built by AnimAddOk
  }
}

// Call it once, after the last AddAnimName: it appends without clearing, so a second call would
// enter the names twice. Two walk clips and one run clip give a walk-or-run list of three, and
// since PlayAnim draws evenly, walking then comes up two times in three.
void RoleImp::AnimAddOk() {
  auto append = [](std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
  };
  append(walkRunAnimArrayList, walkAnimArrayList);
  append(walkRunAnimArrayList, runAnimArrayList);
  append(walkRunStopShootAnimArrayList, walkShootAnimArrayList);
  append(walkRunStopShootAnimArrayList, runShootAnimArrayList);
  append(walkRunStopShootAnimArrayList, shootAnimArrayList);
}

void RoleImp::UpdateRole() {
  findPlayerLinks();
  PlayAnim();
  PlayAi();
}

void RoleImp::PlayAnim() {
  switch (roleState) {
  case RoleState::Idle:
  case RoleState::ReadyFight:
    return PlayAnim(idleAnimArrayList);
  case RoleState::Hide:
  case RoleState::RandomWalk:
  case RoleState::FindingPlayer:
  case RoleState::FindingDestroyObj:
  case RoleState::FindingEggObj:
    return PlayAnim(walkRunAnimArrayList);
  case RoleState::Fighting:
  case RoleState::FightingDestroyObj:
  case RoleState::FightingEggObj:
    return PlayAnim(walkRunStopShootAnimArrayList);
  case RoleState::Reload:
    return PlayAnim(reloadAnimArrayList);
  case RoleState::Die:
    return PlayAnim(dieAnimArrayList);
  case RoleState::Hited:
    PlayAnim(hitedAnimArrayList);
    // Without hit clips there is no reaction to wait for.
    if (hitedAnimArrayList.empty()) ChangeRoleState(RoleState::FindingPlayer);
    return;
  case RoleState::None:
  case RoleState::NurseHostage:
  case RoleState::SeekHostage:
    return;
  }
}

// A clip is drawn when curAnim is empty, then offered again on each call until something clears
// the name. An empty list leaves the agent, bStatic and the callback alone.
void RoleImp::PlayAnim(const std::vector<std::string>& names) {
  if (names.empty()) return;
  if (curAnim.empty())
    curAnim = names[engine::sharedRandom().range(0, static_cast<int>(names.size()))];
  prePlayAnimName = curAnim;
  engine::NavMeshAgent* a = man.get();
  // The prefix decides the movement, and case counts: a name such as "run_shoot" also sets
  // runSpeed, while a name with neither prefix stops the agent. That stop is lifted later by
  // resumeTo, not here.
  if (startsWith(curAnim, "run")) {
    if (a) a->setSpeed(runSpeed);
    bStatic = false;
  } else if (startsWith(curAnim, "walk")) {
    if (a) a->setSpeed(walkSpeed);
    bStatic = false;
  } else {
    if (a) a->setStopped(true);
    bStatic = true;
  }
  // The driver may change the state (a hit clip over); the name is copied first.
  std::string name = curAnim;
  if (callback) callback(name);
}

void RoleImp::PlayAi() {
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
  case RoleState::None:
  case RoleState::Die:
  case RoleState::Hited:
  case RoleState::NurseHostage:
  case RoleState::SeekHostage:
    return;
  }
}

void RoleImp::PlayFightingDestroyAi() {
  engine::log::info("PlayFightingDestroyAi");
}
void RoleImp::PlayFightingEggAi() {
  engine::log::info("PlayFightingEggAi");
}
void RoleImp::PlayFindingDestroyAi() {
  engine::log::info("PlayFindingDestroyAi");
}
void RoleImp::PlayFindingEggAi() {
  engine::log::info("PlayFindingEggAi");
}
void RoleImp::PlayIdleAi() {
  engine::log::info("PlayIdleAi");
}
void RoleImp::PlayHideAi() {
  engine::log::info("PlayHideAi");
}
void RoleImp::PlayFightingAi() {
  engine::log::info("PlayFightingAi");
}
void RoleImp::PlayReadyFightAi() {
  engine::log::info("PlayReadyFightAi");
}
void RoleImp::PlayRandomWalkAi() {
  engine::log::info("PlayRandomWalkAi");
}
void RoleImp::PlayFindingPlayerAi() {
  engine::log::info("PlayFindingPlayerAi");
}

void RoleImp::PlayReloadAi() {
  // bStatic comes from the reload clip PlayAnim offered earlier in the same frame; a standing clip
  // must not set the agent walking.
  if (bStatic) return;
  resumeTo(destination);
  if (reachedAgentDestination()) RandomDestination();
}

// The hit is counted before Killed runs, so a coin credit made there includes the killing shot:
// dying on the third hit passes 3 to rewardCoins.
void RoleImp::ApplyDamage(bool headShot) {
  if (roleState == RoleState::Die) return;
  hitedCount += 1;
  Killed(headShot);
}

void RoleImp::RoleDIe() {
  GameManagerR::rewardCoins += NumericalZombieModeManager::rewardCoins(hitedCount);
}

// With defense 0.1 and a weapon power of 40 a body hit takes 4 and a head hit 8, so a larger
// defense means more damage. With no weapon in hand the result is 0.
float RoleImp::hitDamage(bool headShot) const {
  float power = 0;
  if (GameR::weaponManager)
    if (WeaponR* w = GameR::weaponManager->GetCurSelectWeapon()) power = w->attackPower();
  return defense * (headShot ? power * 2 : power);
}

// The counters belong to the caller, so each kind of opponent can feed its own mission. The state
// is left alone: the caller has to switch to Die, which ApplyDamage tests to ignore later hits.
void RoleImp::markDead(bool headShot, int& headshots, int& killedCount) {
  engine::log::info(gameObject()->name() + " dies" + (headShot ? " (head shot)" : ""));
  blood = 0;
  QDT* q = QDT::qdt.get();
  if (headShot) {
    if (q) q->ShowHeadShot();
    headshots += 1;
    GameSoundResPlayR* s = GamePlayR::gameSoundResPlay.get();
    if (!s) s = GameSoundResPlayR::gameSoundResPlayR.get();
    if (s) s->PlayNiceSound();
  }
  killedCount += 1;
  if (q) q->showEnemyBlood(0);
  gameObject()->setTag("GangstersDeath");
  if (engine::NavMeshAgent* a = man.get()) {
    a->setStopped(true);
    engine::World::get().destroy(a);
  }
  man.reset();
}

// While PlayAnim has drawn no clip for this state, the decision waits. Without a live hide point
// the state still becomes Hide and the old destination stays.
void RoleImp::idleOrHide(RoleState onSight) {
  if (curAnim.empty()) return;
  if (CanSeeTarget(towardPlayer.get())) {
    ChangeRoleState(onSight);
    RandomDestination();
    return;
  }
  ChangeRoleState(RoleState::Hide);
  if (engine::GameObject* p = pick(hidePoints)) destination = p->transform().position();
}

// A starTime of 0 means no leg is running, so that call stamps the time and draws a length. For 4
// s drawn at time 10, the first call from 14 on counts the leg and clears the clip for a new draw;
// the call after it starts the next leg.
void RoleImp::searchLeg(float shortest, float longest) {
  float now = engine::Time::time();
  if (starTime == 0) {
    starTime = now;
    TIMELONG = engine::sharedRandom().range(shortest, longest);
  }
  if (now - starTime >= TIMELONG) {
    starTime = 0;
    findingPlayerCount += 1;
    curAnim.clear();
    RandomDestination();
  }
}

float RoleImp::Distance2Pos(glm::vec3 a, glm::vec3 b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

bool RoleImp::NearTarget(const engine::GameObject* target) const {
  return NearTarget(target, REACHTARGETDISTANCE);
}

bool RoleImp::NearTarget(const engine::GameObject* target, float distance) const {
  return target && Distance2Pos(transform().position(), target->transform().position()) < distance;
}

bool RoleImp::NearDestination() const {
  return Distance2Pos(transform().position(), destination) < REACHTARGETDISTANCE;
}

// The agent's own goal is compared, because destination may have been redrawn since resumeTo last
// sent the agent off; without an agent, destination stands in.
bool RoleImp::reachedAgentDestination() const {
  glm::vec3 to = man ? man->destination() : destination;
  return Distance2Pos(transform().position(), to) <= REACHTARGETDISTANCE;
}

bool RoleImp::NoObstacle() const {
  if (!towardPlayer) return false;
  glm::vec3 from = headObj ? headObj->transform().position() : transform().position();
  return !engine::Physics::linecast(from, towardPlayer->transform().position(), layerMask);
}

// A positive dot product means the target lies less than 90 degrees off the forward axis, so one
// exactly sideways or behind isn't seen.
bool RoleImp::CanSeeTarget(const engine::GameObject* target) const {
  if (!target || !NoObstacle()) return false;
  glm::vec3 to = target->transform().position() - transform().position();
  return glm::dot(transform().forward(), to) > 0.0f;
}

// The draw gives 0 to 9, and 5 to 9 choose the walk points: an even chance for either group. If
// the chosen group has no live point, the old destination stays and the other group isn't tried.
void RoleImp::RandomDestination() {
  bool walkPoints = engine::sharedRandom().range(0, 10) > 4;
  if (engine::GameObject* p = pick(walkPoints ? rolePoints : hidePoints))
    destination = p->transform().position();
}

// The result measures this frame's step, not the angle left. At 0.02 s a frame the step is 0.02 x
// 5 = a tenth of the rest, so with a level target it turns true at about 1 degree off.
bool RoleImp::TowardTarget(const engine::GameObject* target) {
  if (!target) return false;
  glm::vec3 to = target->transform().position() - transform().position();
  // A near-zero vector gives no usable direction to normalize, so standing on the target counts as
  // facing it.
  if (glm::length(to) < 1e-5f) return true;
  glm::quat from = transform().rotation();
  glm::quat wanted = engine::mathf::lookRotation(glm::normalize(to), glm::vec3(0, 1, 0));
  glm::quat next = engine::mathf::slerp(from, wanted, engine::Time::deltaTime() * kTurnRate);
  transform().setRotation(next);
  return headingChange(from, next) <= kFacingDegrees;
}

// Lifts the stop set by a standing clip or by Stop even when the goal is unchanged, since the
// re-plan below may then be skipped.
void RoleImp::resumeTo(glm::vec3 to) {
  engine::NavMeshAgent* a = man.get();
  if (!a) return;
  a->setStopped(false);
  // Re-planned only when the goal moved: a path search every frame would be wasted.
  if (!a->hasPath() || glm::length(a->destination() - to) > 0.05f) a->setDestination(to);
}

void RoleImp::SetMoveSpeed(glm::vec3 to, float speed) {
  if (engine::NavMeshAgent* a = man.get()) a->setSpeed(speed);
  resumeTo(to);
}

void RoleImp::Stop() {
  if (engine::NavMeshAgent* a = man.get()) a->setStopped(true);
}
