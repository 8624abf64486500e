/*
 * State-driven opponents with a rifle, a knife or a sniper gun, and the component that plays their
 * clips. While the game runs, lateUpdate advances the role, whose handlers move it between hiding,
 * fighting and searching and attack a target that is faced. An empty gun leads to Reload; the
 * animation component reports the finished reload clip with ReloadComplete, which refills the gun
 * and resumes the fight. An empty curAnim makes the hiding, fighting and searching handlers wait
 * for a new clip. Killed takes the damage and, on death, counts it with the current mode's
 * manager.
 */
#include "game/missions/gangster_q.h"

#include "engine/animation/animation.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/missions/elite_q_mode_manager.h"
#include "game/missions/game_play_r.h"
#include "game/missions/gangster_q_mode_manager.h"
#include "game/missions/mission_lookups.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_mode.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"
#include "game/state/game_state.h"
#include "game/state/mode_manager_r.h"
#include "ui/ingame/qdt.h"

using namespace missionLookups;

namespace {

constexpr float kFullClip = 30;
constexpr float kTurnSpeed = 360.0f;
constexpr int kLegsBeforeHunting = 3;
// A search leg's length (seconds).
constexpr float kSearchShortest = 3.0f;
constexpr float kSearchLongest = 5.0f;

bool startsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

bool movingClip(const std::string& name) {
  return startsWith(name, "run") || startsWith(name, "walk");
}

} // namespace

// --- GangsterQ ---

void GangsterQ::describe(engine::ClassBuilder<GangsterQ>& c) {
  c.method("ReloadComplete", &GangsterQ::ReloadComplete)
      .field("fireEffectParticleSystem", &GangsterQ::fireEffectParticleSystem)
      .field("bulletsPerClip", &GangsterQ::bulletsPerClip)
      .field("gtType", &GangsterQ::gtType);
}

void GangsterQ::start() {
  StartRole();
  bool m4 = gtType == GType::GTM4;
  for (const char* n : {"death1", "death2", "death3", "death_crouch"})
    AddAnimName(RoleAnim::DieAnim, n);
  // M4 carriers get marked clips, so run_reload becomes run_reload_m, while the death clips added
  // above are common to both kinds. The mark goes at the end because movingClip and playAnimByName
  // go by how a name begins or by the word reload in it.
  const char* suffix = m4 ? "_m" : "";
  auto add = [&](RoleAnim which, std::initializer_list<const char*> names) {
    for (const char* n : names) AddAnimName(which, std::string(n) + suffix);
  };
  add(RoleAnim::IdleAnim, {"idle", "crouch_idle"});
  add(RoleAnim::RunAnim, {"run"});
  add(RoleAnim::WalkAnim, {"walk"});
  add(RoleAnim::ReloadAnim, {"run_reload", "crouch_reload", "stand_reload"});
  add(RoleAnim::ShootAnim, {"shoot", "walk_shoot", "run_shoot", "crouch_shoot"});
  AnimAddOk();
}

void GangsterQ::lateUpdate() {
  if (GameR::gameState == GameState::GAMEPLAY) {
    UpdateRole();
    // Tested after UpdateRole, so a state entered in this frame already counts. At angular speed 0
    // the agent does not turn the body along its path during a fight.
    if (roleState != RoleState::Die)
      if (engine::NavMeshAgent* a = man.get())
        a->setAngularSpeed(roleState == RoleState::Fighting ? 0.0f : kTurnSpeed);
    return;
  }
  GameManagerR* gm = GameR::gameManager.get();
  if (gm && gm->bGameOver) {
    UpdateRole();
    // PlayRandomWalkAi goes back to Fighting on sight of the player; checking after UpdateRole
    // undoes that in the same frame.
    if (roleState != RoleState::RandomWalk && roleState != RoleState::Die)
      ChangeRoleState(RoleState::RandomWalk);
    return;
  }
  Stop();
}

void GangsterQ::PlayIdleAi() {
  idleOrHide(RoleState::Fighting);
}

void GangsterQ::PlayHideAi() {
  if (curAnim.empty()) return;
  resumeTo(destination);
  if (reachedAgentDestination()) ChangeRoleState(RoleState::ReadyFight);
  // Runs last so that sight of the player wins over arrival. The new destination is for the moving
  // clips of the fight.
  if (CanSeeTarget(towardPlayer.get())) {
    ChangeRoleState(RoleState::Fighting);
    RandomDestination();
  }
}

void GangsterQ::PlayReadyFightAi() {
  if (curAnim.empty()) return;
  Stop();
  if (CanSeeTarget(towardPlayer.get())) ChangeRoleState(RoleState::Fighting);
}

void GangsterQ::PlayRandomWalkAi() {
  resumeTo(destination);
  if (reachedAgentDestination()) RandomDestination();
  if (CanSeeTarget(towardPlayer.get())) ChangeRoleState(RoleState::Fighting);
}

// A moving clip runs its leg to the end and then gives way to a random shooting clip. A standing
// clip is held for a drawn time, say 6 s, then curAnim is emptied, and the fighting handlers wait
// from the next call until a clip is set.
void GangsterQ::fightingPose() {
  if (movingClip(curAnim)) {
    resumeTo(destination);
    if (reachedAgentDestination()) {
      Stop();
      starTime = 0;
      if (!walkRunStopShootAnimArrayList.empty())
        curAnim = walkRunStopShootAnimArrayList[rnd().range(
            0, static_cast<int>(walkRunStopShootAnimArrayList.size()))];
      RandomDestination();
    }
    return;
  }
  Stop();
  if (starTime == 0) {
    starTime = now();
    TIMELONG = rnd().range(5.5f, 10.5f);
  }
  if (now() - starTime >= TIMELONG) {
    curAnim.clear();
    starTime = 0;
  }
}

void GangsterQ::PlayFightingAi() {
  if (curAnim.empty()) return;
  fightingPose();
  if (!CanSeeTarget(towardPlayer.get())) {
    ChangeRoleState(RoleState::FindingPlayer);
    return;
  }
  if (TowardTarget(towardPlayer.get())) ShootGun();
}

void GangsterQ::walkLeg() {
  resumeTo(destination);
  if (reachedAgentDestination()) {
    Stop();
    curAnim.clear();
    RandomDestination();
  }
}

void GangsterQ::PlayFindingPlayerAi() {
  if (curAnim.empty()) return;
  searchLeg(kSearchShortest, kSearchLongest);
  // Counts 0 to 2 walk random legs; from 3 on the player's present position is the goal, read
  // afresh on each call.
  if (findingPlayerCount < kLegsBeforeHunting)
    walkLeg();
  else if (playerObj)
    resumeTo(playerObj->transform().position());
  if (CanSeeTarget(towardPlayer.get())) {
    engine::log::info("CanSeePlayer");
    findingPlayerCount = 0;
    ChangeRoleState(RoleState::Fighting);
    RandomDestination();
  }
}

void GangsterQ::hitPlayer(bool logIt) {
  float draw = rnd().value();
  // hitPlayRandom is the chance to hit: at 0.3 a draw of 0.25 does damage and one of 0.4 misses.
  if (draw <= hitPlayRandom && playerObj) {
    engine::World::get().send(*playerObj, "ApplyDamage", attackforce);
    if (logIt) engine::log::info("attackforce:" + engine::text::formatFloat(draw));
  }
}

void GangsterQ::ShootGun() {
  // The first shot, and the first after a reload, wait one whole interval.
  if (beginAttackTime == 0) beginAttackTime = now();
  if (now() - beginAttackTime >= attackTimeInterval) {
    if (fireEffectParticleSystem) fireEffectParticleSystem->play();
    hitPlayer(true);
    bulletsPerClip -= 1;
    beginAttackTime = now();
    if (gtType == GType::GTM4) engine::World::get().send(*gameObject(), "M4a1ShootSound", {}, true);
    if (gtType == GType::GTAK47)
      engine::World::get().send(*gameObject(), "AK47ShootSound", {}, true);
  }
  // Outside the interval test, so the shot that spends the last bullet starts the reload in the
  // same call.
  if (bulletsPerClip <= 0) {
    ChangeRoleState(RoleState::Reload);
    beginAttackTime = 0;
    if (gtType == GType::GTM4) engine::World::get().send(*gameObject(), "M4a1ClipSound", {}, true);
    if (gtType == GType::GTAK47)
      engine::World::get().send(*gameObject(), "AK47ClipSound", {}, true);
  }
}

void GangsterQ::ReloadComplete() {
  // A reload report that arrives after death must not bring the role back into the fight.
  if (roleState == RoleState::Die) return;
  // A reload gives 30 rounds whatever bulletsPerClip was authored as; the authored value sets just
  // the first clip.
  bulletsPerClip = kFullClip;
  ChangeRoleState(RoleState::Fighting);
}

void GangsterQ::Killed(bool headShot) {
  bool elite = currentMode() == GameMode::EliteMode;
  if (elite) engine::log::info("defense " + engine::text::formatFloat(defense));
  blood -= hitDamage(headShot);
  QDT* q = QDT::qdt.get();
  GameSoundResPlayR* s = sounds();
  if (blood > 0) {
    // Scaled so that 100 blood is passed as 1 and 45 as 0.45.
    if (q) q->showEnemyBlood(blood * 0.01f);
    if (s) s->PlayHit();
    return;
  }
  RoleDIe();
  // Without the mission's manager in the scene a death counts toward nothing.
  int ignoredHeads = 0, ignoredKills = 0;
  if (elite) {
    bool counted = EliteQModeManager::eliteQModeManager.get() != nullptr;
    markDead(headShot, counted ? EliteQModeManager::headshots : ignoredHeads,
             counted ? EliteQModeManager::killedCount : ignoredKills);
  } else {
    bool counted = GangsterQModeManager::gangsterQModeManager.get() != nullptr;
    markDead(headShot, counted ? GangsterQModeManager::headshots : ignoredHeads,
             counted ? GangsterQModeManager::killedCount : ignoredKills);
  }
  if (s) s->PlayGDie();
  ChangeRoleState(RoleState::Die);
  if (elite) {
    // Checked last, once the death is marked and the state is Die.
    if (EliteQModeManager* m = EliteQModeManager::eliteQModeManager.get()) m->CheckQAndC();
  } else if (GangsterQModeManager* m = GangsterQModeManager::gangsterQModeManager.get()) {
    m->CheckQGangsters();
  }
}

// --- GangsterKnifeQ ---

void GangsterKnifeQ::describe(engine::ClassBuilder<GangsterKnifeQ>& /*c*/) {}

void GangsterKnifeQ::PlayFightingAi() {
  if (curAnim.empty()) return;
  fightingPose();
  // A knife needs reach, not sight: the fight is left as soon as the target is no longer near.
  if (!NearTarget(towardPlayer.get())) {
    if (towardPlayer)
      engine::log::info(engine::text::formatFloat(Distance2Pos(
                            transform().position(), towardPlayer->transform().position())) +
                        " NotNearPlayer");
    ChangeRoleState(RoleState::FindingPlayer);
    return;
  }
  if (TowardTarget(towardPlayer.get())) ShootGun();
}

void GangsterKnifeQ::PlayFindingPlayerAi() {
  if (curAnim.empty()) return;
  searchLeg(kSearchShortest, kSearchLongest);
  // Sight of the player cuts the random legs short, but it takes the nearness test below to end
  // the search and reset the count.
  if (findingPlayerCount < kLegsBeforeHunting && !CanSeeTarget(towardPlayer.get()))
    walkLeg();
  else if (playerObj)
    resumeTo(playerObj->transform().position());
  if (NearTarget(towardPlayer.get())) {
    findingPlayerCount = 0;
    ChangeRoleState(RoleState::Fighting);
    RandomDestination();
  }
}

void GangsterKnifeQ::ShootGun() {
  // Unlike the rifle, nothing starts the wait on a first call: a blow lands at once when the last
  // one is at least an interval back.
  if (now() - beginAttackTime < attackTimeInterval) return;
  hitPlayer(true);
  beginAttackTime = now();
  engine::World::get().send(*gameObject(), "KnifeShoot", {}, true);
}

// --- GangsterSniperQ ---

void GangsterSniperQ::describe(engine::ClassBuilder<GangsterSniperQ>& /*c*/) {}

void GangsterSniperQ::ShootGun() {
  if (now() - beginAttackTime >= attackTimeInterval) {
    if (fireEffectParticleSystem) fireEffectParticleSystem->play();
    hitPlayer(false);
    bulletsPerClip -= 1;
    beginAttackTime = now();
    engine::World::get().send(*gameObject(), "JujiShootSound", {}, true);
  }
  if (bulletsPerClip <= 0) {
    ChangeRoleState(RoleState::Reload);
    // Makes the first shot after the reload due at once: at time 100 with an interval of 4, 100 -
    // 0 passes the test. GangsterQ::ShootGun starts a wait instead.
    beginAttackTime = 0;
    engine::World::get().send(*gameObject(), "JujiClipSound", {}, true);
  }
}

// --- GangsterQAnim ---

void GangsterQAnim::describe(engine::ClassBuilder<GangsterQAnim>& /*c*/) {}

void GangsterQAnim::awake() {
  m_animation = gameObject()->get<engine::Animation>();
  if (engine::Animation* a = m_animation.get()) {
    a->stop();
    a->setWrapMode(engine::WrapMode::Loop);
  }
  if (RoleImp* r = gameObject()->get<RoleImp>())
    r->callback = [this](const std::string& name) { playAnimByName(name); };
}

void GangsterQAnim::playAnimByName(const std::string& name) {
  engine::Animation* a = m_animation.get();
  preAimName = name;
  if (!a) return;
  bool death = startsWith(name, "death");
  if (death || name.find("reload") != std::string::npos) {
    bool& flag = death ? bDeath : bReload;
    // The flag lets repeated requests pass without restarting the clip. update clears bReload when
    // the clip is over; bDeath is not cleared here, so the death clip is started once.
    if (!flag) {
      if (engine::AnimationState* s = a->state(name)) {
        s->setWrapMode(engine::WrapMode::Once);
        s->setTime(0);
      }
      a->crossFade(name);
      flag = true;
    }
    // Otherwise update could cross-fade the ended one-shot clip again as if it had failed to
    // start.
    bTest = false;
    return;
  }
  if (engine::AnimationState* s = a->state(name)) s->setWrapMode(engine::WrapMode::Default);
  a->setWrapMode(engine::WrapMode::Loop);
  a->crossFade(name);
  bTest = true;
}

void GangsterQAnim::update() {
  engine::Animation* a = m_animation.get();
  if (!a) return;
  // No clip playing at all is taken as the end of the reload.
  if (bReload && !a->isPlaying()) {
    engine::World::get().send(*gameObject(), "ReloadComplete");
    bReload = false;
  }
  if (bTest) {
    if (a->isPlaying())
      bTest = false;
    else
      a->crossFade(preAimName);
  }
}
