/*
 * Runs an armed opponent frame by frame: lateUpdate first lets the base run the AI step of the
 * current state, then AnimationStep turns the resulting state into animator requests and agent
 * movement. TAnimIndex holds the random variants (gait, shooting pose, death), and TLocomotion
 * translates them into parameters of the animator's layers. Shots go through ShootGun, an empty
 * magazine leads to Reload, and TLocomotion reports the end of that animation back through
 * ReloadComplete. Hits arrive in Killed, and a fatal one runs die and then countDeath.
 */
#include "game/missions/terrorist.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/missions/break_bomb_mode_manager.h"
#include "game/missions/elite_q_mode_manager.h"
#include "game/missions/game_play_r.h"
#include "game/missions/game_res_r.h"
#include "game/missions/gangster_q_mode_manager.h"
#include "game/missions/hostage_rescue_mode_manager.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"
#include "game/state/mode_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "ui/ingame/qdt.h"

namespace {

constexpr float kNear = 5.0f;
constexpr float kFullClip = 30;
constexpr float kWalkSpeed = 1.7f;
constexpr float kRunSpeed = 3.5f;
constexpr float kRunShootSpeed = 3.7f;
constexpr float kTurnSpeed = 360.0f;
constexpr float kMissSpread = 0.8f;
// Base-layer codes of the animation state machine.
constexpr int kRun = 0, kWalk = 1, kReload = 2, kCrouch = 3, kDie = 4, kIdle = 5, kShoot = 6;
// Second-layer code.
constexpr int kLayerShoot = 0;

engine::Random& rnd() {
  return engine::sharedRandom();
}
float now() {
  return engine::Time::time();
}

// The registry the bootstrap published, else the one the scene created.
GameSoundResPlayR* sounds() {
  if (GameSoundResPlayR* r = GamePlayR::gameSoundResPlay.get()) return r;
  return GameSoundResPlayR::gameSoundResPlayR.get();
}

// The returned text is the name of a message that ShootGun sends to its own object; null means
// this weapon type has no such sound and nothing is sent.
const char* shotSound(GType g) {
  switch (g) {
  case GType::GTAK47:
    return "AK47ShootSound";
  case GType::GTM4:
    return "M4a1ShootSound";
  default:
    return nullptr;
  }
}

const char* clipSound(GType g) {
  switch (g) {
  case GType::GTAK47:
    return "AK47ClipSound";
  case GType::GTM4:
    return "M4a1ClipSound";
  default:
    return nullptr;
  }
}

// The player is defusing a bomb or freeing a hostage: searchers run straight at him.
bool playerBusy() {
  return BreakBombModeManager::breakingBomb || HostageRescueModeManager::rescueingHostag;
}

} // namespace

// --- TAnimIndex ---

TAnimIndex::TAnimIndex() {
  fDie = static_cast<float>(rnd().range(0, 4));
  fRandowmWalk = static_cast<float>(rnd().range(0, 2));
  fFindingPlayer = static_cast<float>(rnd().range(0, 2));
  fStandRunWalkOrCrouchShoot = static_cast<float>(rnd().range(0, 4));
}

// Poses 0 and 1 stand or crouch, 2 and 3 walk or run. Of the draws 0 to 9 only 7, 8 and 9 move,
// about 30 % of the time; an 8 followed by a 1 gives 2 + 1 = 3, the running shot.
void TAnimIndex::RandowmStandRunOrWalkShoot() {
  bool moving = rnd().range(0, 10) > 6;
  fStandRunWalkOrCrouchShoot = static_cast<float>((moving ? 2 : 0) + rnd().range(0, 2));
}

// --- TLocomotion ---

TLocomotion::TLocomotion(engine::Animator* animator, Terrorist* owner)
    : m_animator(animator), m_owner(owner), m_iBLState(engine::Animator::paramId("iBLState")),
      m_iNLState(engine::Animator::paramId("iNLState")),
      m_fShoot(engine::Animator::paramId("fShoot")), m_fDie(engine::Animator::paramId("fDie")) {}

// The code stays set until the layer reports the wanted state, then -1 withdraws it. Callers can
// therefore ask every frame without repeating a request that has been met.
void TLocomotion::request(int layer, const char* state, int code, int param) {
  engine::Animator* a = m_animator.get();
  if (!a) return;
  a->setInt(param, a->currentState(layer).isName(state) ? -1 : code);
}

void TLocomotion::setSecondLayer(float weight) {
  if (engine::Animator* a = m_animator.get())
    if (a->layerCount() > 1) a->setLayerWeight(1, weight);
}

void TLocomotion::setShoot(float f) {
  if (engine::Animator* a = m_animator.get()) a->setFloat(m_fShoot, f);
}

void TLocomotion::DoIdle() {
  setSecondLayer(0);
  request(0, "Base Layer.idle", kIdle, m_iBLState);
}

void TLocomotion::DoWalk() {
  setSecondLayer(0);
  request(0, "Base Layer.walk", kWalk, m_iBLState);
}

void TLocomotion::DoRun() {
  setSecondLayer(0);
  request(0, "Base Layer.run", kRun, m_iBLState);
}

void TLocomotion::DoShoot(float f) {
  request(0, "Base Layer.shoot", kShoot, m_iBLState);
  setShoot(f);
}

void TLocomotion::DoCrouchShoot(float f) {
  setSecondLayer(1);
  request(0, "Base Layer.crouch", kCrouch, m_iBLState);
  request(1, "New Layer.shoot", kLayerShoot, m_iNLState);
  setShoot(f);
}

void TLocomotion::DoWalkShoot(float f) {
  setSecondLayer(1);
  request(0, "Base Layer.walk", kWalk, m_iBLState);
  request(1, "New Layer.shoot", kLayerShoot, m_iNLState);
  setShoot(f);
}

void TLocomotion::DoRunShoot(float f) {
  setSecondLayer(1);
  request(0, "Base Layer.run", kRun, m_iBLState);
  request(1, "New Layer.shoot", kLayerShoot, m_iNLState);
  setShoot(f);
}

// Doesn't use request because it also has to notice the end of the animation. bReload is armed
// while the state is being asked for and dropped before the owner is told, so one reload gives one
// ReloadComplete even if the finished state lasts several frames.
void TLocomotion::DoReload() {
  setSecondLayer(0);
  engine::Animator* a = m_animator.get();
  if (!a) return;
  engine::AnimatorStateInfo s = a->currentState(0);
  if (!s.isName("Base Layer.reload")) {
    a->setInt(m_iBLState, kReload);
    bReload = true;
    return;
  }
  a->setInt(m_iBLState, -1);
  if (bReload && s.normalizedTime >= 1.0f) {
    bReload = false;
    if (m_owner) m_owner->ReloadComplete();
  }
}

void TLocomotion::DoDie(float f) {
  setSecondLayer(0);
  request(0, "Base Layer.die", kDie, m_iBLState);
  if (engine::Animator* a = m_animator.get()) a->setFloat(m_fDie, f);
}

// --- Terrorist ---

void Terrorist::describe(engine::ClassBuilder<Terrorist>& c) {
  c.method("ReloadComplete", &Terrorist::ReloadComplete)
      .field("fireEffectParticleSystem", &Terrorist::fireEffectParticleSystem)
      .field("shootPos", &Terrorist::shootPos)
      .field("gtType", &Terrorist::gtType)
      .field("bulletsPerClip", &Terrorist::bulletsPerClip);
}

// The locomotion object is built here because it needs the animator found on this object; without
// an animator its requests do nothing.
void Terrorist::start() {
  StartRole();
  animator = gameObject()->get<engine::Animator>();
  tLocomotion = TLocomotion(animator.get(), this);
}

// Outside normal play no AI step runs, so nobody decides or shoots: after a game over the living
// only wander through AnimationStep, and otherwise the agent is just stopped. The dead are left
// out of the switch to RandomWalk, which would set them walking again.
void Terrorist::lateUpdate() {
  if (GameR::gameState == GameState::GAMEPLAY) {
    UpdateRole();
    // While fighting, TowardTarget turns the body, so the agent's own turning is set to 0;
    // otherwise both would steer the heading of a moving shooter.
    if (roleState != RoleState::Die)
      if (engine::NavMeshAgent* a = man.get())
        a->setAngularSpeed(roleState == RoleState::Fighting ? 0.0f : kTurnSpeed);
    AnimationStep();
    return;
  }
  GameManagerR* gm = GameR::gameManager.get();
  if (gm && gm->bGameOver) {
    if (roleState != RoleState::RandomWalk && roleState != RoleState::Die)
      ChangeRoleState(RoleState::RandomWalk);
    AnimationStep();
    return;
  }
  stopAgent();
}

void Terrorist::resumeTo(glm::vec3 to) {
  engine::NavMeshAgent* a = man.get();
  if (!a) return;
  a->setStopped(false);
  // Re-planned only when the goal moved: a path search every frame would be wasted.
  if (!a->hasPath() || glm::length(a->destination() - to) > 0.05f) a->setDestination(to);
}

void Terrorist::stopAgent() {
  if (engine::NavMeshAgent* a = man.get()) a->setStopped(true);
}

bool Terrorist::seesPlayer() const {
  return CanSeeTarget(towardPlayer.get());
}

bool Terrorist::nearPlayer() const {
  return playerObj &&
         Distance2Pos(transform().position(), playerObj->transform().position()) <= kNear;
}

bool Terrorist::reachedAgentDestination(float reach) const {
  engine::NavMeshAgent* a = man.get();
  glm::vec3 goal = a ? a->destination() : destination;
  return Distance2Pos(transform().position(), goal) <= reach;
}

void Terrorist::AnimationStep() {
  engine::NavMeshAgent* a = man.get();
  switch (roleState) {
  case RoleState::Idle:
  case RoleState::Hide:
  case RoleState::NurseHostage:
    tLocomotion.DoIdle();
    stopAgent();
    break;
  case RoleState::RandomWalk:
  case RoleState::SeekHostage:
    if (tAnimIndex.fRandowmWalk == 1) {
      tLocomotion.DoRun();
      if (a) a->setSpeed(kRunSpeed);
    } else {
      tLocomotion.DoWalk();
      if (a) a->setSpeed(kWalkSpeed);
    }
    // Needed here as well as in PlayRandomWalkAi: after a game over no handler runs, and this line
    // alone keeps the walker going.
    resumeTo(destination);
    break;
  case RoleState::Fighting:
    fightAnimation();
    break;
  // Sets only gait and speed. PlayFindingPlayerAi has already chosen between destination and the
  // player's position, and a resumeTo here would override that goal.
  case RoleState::FindingPlayer:
    if (tAnimIndex.fFindingPlayer == 1) {
      tLocomotion.DoRun();
      if (a) a->setSpeed(kRunSpeed);
    } else {
      tLocomotion.DoWalk();
      if (a) a->setSpeed(kWalkSpeed);
    }
    break;
  case RoleState::Reload:
    tLocomotion.DoReload();
    stopAgent();
    break;
  case RoleState::Die:
    tLocomotion.DoDie(tAnimIndex.fDie);
    stopAgent();
    if (a) {
      engine::World::get().destroy(a);
      man.reset();
    }
    break;
  default:
    break;
  }
}

void Terrorist::fightAnimation() {
  engine::GameObject* aim = towardPlayer.get();
  if (seesPlayer() && TowardTarget(aim)) ShootGun();
  float f = 0;
  if (aim) {
    glm::vec3 from = transform().position() + gBodyH;
    glm::vec3 to = aim->transform().position();
    float d = glm::length(to - from);
    // The sine of the downward angle to the aim point, from -1 to 1: a start 1 higher than the aim
    // at distance 2 gives 0.5, a level aim gives 0. The length check avoids a division by zero.
    if (d > 1e-5f) f = (from.y - to.y) / d;
  }
  engine::NavMeshAgent* a = man.get();
  switch (static_cast<int>(tAnimIndex.fStandRunWalkOrCrouchShoot)) {
  case 0:
    tLocomotion.DoShoot(f);
    stopAgent();
    break;
  case 1:
    tLocomotion.DoCrouchShoot(f);
    stopAgent();
    break;
  case 2:
    tLocomotion.DoWalkShoot(f);
    if (a) a->setSpeed(kWalkSpeed);
    resumeTo(destination);
    break;
  default:
    tLocomotion.DoRunShoot(f);
    if (a) a->setSpeed(kRunShootSpeed);
    resumeTo(destination);
    break;
  }
}

// Three outcomes: unseen goes to Hide, seen within kNear starts the fight, and seen but farther
// off stays in Idle with a new destination.
void Terrorist::PlayIdleAi() {
  if (seesPlayer()) {
    if (nearPlayer()) ChangeRoleState(RoleState::Fighting);
    RandomDestination();
  } else {
    ChangeRoleState(RoleState::Hide);
  }
}

void Terrorist::PlayHideAi() {
  resumeTo(destination);
  if (reachedAgentDestination(REACHTARGETDISTANCE)) ChangeRoleState(RoleState::ReadyFight);
  engine::GameObject* aim = towardPlayer.get();
  if (aim && NoObstacle() &&
      glm::dot(transform().forward(), aim->transform().position() - transform().position()) >
          0.0f) {
    if (nearPlayer()) ChangeRoleState(RoleState::Fighting);
    RandomDestination();
  }
}

void Terrorist::PlayReadyFightAi() {
  stopAgent();
  if (seesPlayer() && nearPlayer()) ChangeRoleState(RoleState::Fighting);
}

void Terrorist::PlayRandomWalkAi() {
  resumeTo(destination);
  if (reachedAgentDestination(REACHTARGETDISTANCE)) {
    tAnimIndex.fRandowmWalk = static_cast<float>(rnd().range(0, 2));
    RandomDestination();
  }
  if (seesPlayer() && nearPlayer()) ChangeRoleState(RoleState::Fighting);
}

void Terrorist::PlayFightingAi() {
  int pose = static_cast<int>(tAnimIndex.fStandRunWalkOrCrouchShoot);
  if (pose >= 2) {
    resumeTo(destination);
    if (reachedAgentDestination(REACHTARGETDISTANCE)) {
      stopAgent();
      starTime = 0;
      tAnimIndex.RandowmStandRunOrWalkShoot();
      RandomDestination();
    }
  } else {
    stopAgent();
    if (starTime == 0) {
      starTime = now();
      TIMELONG = rnd().range(5.5f, 10.5f);
    }
    if (now() - starTime >= TIMELONG) {
      starTime = 0;
      tAnimIndex.RandowmStandRunOrWalkShoot();
    }
  }
  // Sight is tested after the pose step, so losing it ends the fight whatever the pose. In sight,
  // the body turns a step each frame and the shot waits until the heading has nearly settled.
  if (!seesPlayer())
    ChangeRoleState(stateOnLostSight());
  else if (TowardTarget(towardPlayer.get()))
    ShootGun();
}

// Searches in legs of 3 to 5 s. Only a leg that runs out of time is counted, not an early arrival,
// so after three of them, about 9 to 15 s, the search stops wandering and heads for the player's
// position.
void Terrorist::PlayFindingPlayerAi() {
  if (starTime == 0) {
    starTime = now();
    TIMELONG = rnd().range(3.0f, 5.0f);
  }
  if (now() - starTime >= TIMELONG) {
    starTime = 0;
    findingPlayerCount += 1;
    tAnimIndex.fFindingPlayer = static_cast<float>(rnd().range(0, 2));
    RandomDestination();
  }
  if (playerBusy()) {
    // Above the limit of 3, so the hunt goes on even after the player has stopped being busy; only
    // sighting him sets the count back.
    findingPlayerCount = 4;
    if (playerObj) resumeTo(playerObj->transform().position());
  } else if (findingPlayerCount < 3) {
    resumeTo(destination);
    if (reachedAgentDestination(REACHTARGETDISTANCE)) {
      stopAgent();
      tAnimIndex.fFindingPlayer = static_cast<float>(rnd().range(0, 2));
      RandomDestination();
    }
  } else if (playerObj) {
    resumeTo(playerObj->transform().position());
  }
  // Unlike the idle and walking states, a searcher starts the fight at whatever distance it sees
  // the player.
  if (seesPlayer()) {
    engine::log::info("CanSeePlayer");
    findingPlayerCount = 0;
    ChangeRoleState(RoleState::Fighting);
    RandomDestination();
  }
}

// The first call of a burst only arms the timer, so with an interval of 0.1 s the first shot comes
// at least 0.1 s later. PlayFightingAi and fightAnimation can both call this in one frame; with a
// positive interval the second call can't fire again.
bool Terrorist::ShootGun() {
  if (beginAttackTime == 0) beginAttackTime = now();
  engine::World& world = engine::World::get();
  if (now() - beginAttackTime < attackTimeInterval) {
    if (bulletsPerClip <= 0) {
      ChangeRoleState(RoleState::Reload);
      // Back to "not started", so that the burst after the reload arms its timer afresh.
      beginAttackTime = 0;
      if (const char* s = clipSound(gtType)) world.send(*gameObject(), s);
    }
    return false;
  }
  if (fireEffectParticleSystem) fireEffectParticleSystem->play();
  glm::vec3 muzzle = shootPos                   ? shootPos->transform().position()
                     : fireEffectParticleSystem ? fireEffectParticleSystem->transform().position()
                                                : transform().position() + gBodyH;
  glm::vec3 aim = towardPlayer ? towardPlayer->transform().position() : muzzle;
  // The hit is decided by this roll, not by the tracer's flight: hitPlayRandom 0.3 hits about
  // three times in ten. A miss, or having no player, only shifts the drawn aim by up to 0.8 in x
  // and y.
  if (rnd().value() <= hitPlayRandom && playerObj) {
    world.send(*playerObj, "ApplyDamage", attackforce);
  } else {
    aim.x += rnd().range(-kMissSpread, kMissSpread);
    aim.y += rnd().range(-kMissSpread, kMissSpread);
  }
  GameResR* res = GamePlayR::gameRes.get();
  if (engine::GameObject* tracer = res && res->lineEf ? world.instantiate(res->lineEf) : nullptr) {
    tracer->transform().setPosition(muzzle);
    tracer->transform().lookAt(aim);
  }
  bulletsPerClip -= 1;
  beginAttackTime = now();
  if (const char* s = shotSound(gtType)) world.send(*gameObject(), s);
  return true;
}

// The check for Die keeps a late call from bringing a body back into the fight. If the player is
// out of sight by now, PlayFightingAi leaves the state again.
void Terrorist::ReloadComplete() {
  if (roleState == RoleState::Die) return;
  bulletsPerClip = kFullClip;
  ChangeRoleState(RoleState::Fighting);
}

// With blood 50, defense 0.1 and power 40 a head shot takes 8, leaves 42 and shows the bar at
// 0.42. At exactly 0 the opponent dies.
void Terrorist::Killed(bool headShot) {
  float power = 0;
  if (GameR::weaponManager)
    if (WeaponR* w = GameR::weaponManager->GetCurSelectWeapon()) power = w->attackPower();
  blood -= defense * (headShot ? power * 2 : power);
  QDT* q = QDT::qdt.get();
  GameSoundResPlayR* s = sounds();
  if (blood > 0) {
    if (q) q->showEnemyBlood(blood * 0.01f);
    if (s) s->PlayHit();
    return;
  }
  die(headShot);
}

// The coin credit depends on the hits counted so far. Die is entered before countDeath, so the
// mission's check runs with the body already retagged, without its agent and in its final state.
void Terrorist::die(bool headShot) {
  RoleDIe();
  blood = 0;
  QDT* q = QDT::qdt.get();
  GameSoundResPlayR* s = sounds();
  if (headShot) {
    if (q) q->ShowHeadShot();
    if (s) s->PlayNiceSound();
  }
  if (q) q->showEnemyBlood(0);
  gameObject()->setTag("GangstersDeath");
  if (engine::NavMeshAgent* a = man.get()) {
    a->setStopped(true);
    engine::World::get().destroy(a);
  }
  man.reset();
  if (s) s->PlayGDie();
  ChangeRoleState(RoleState::Die);
  countDeath(headShot);
}

// Without its manager the elite branch counts nothing, whereas the gangster counters go up even
// when no manager exists and only the check is skipped. The counters rise before the check, so
// that it sees this death.
void Terrorist::countDeath(bool headShot) {
  // The elite mission spawns plain terrorists among its zombies: they count toward it alone.
  if (GameR::modeManager && GameR::modeManager->curMode == GameMode::EliteMode) {
    EliteQModeManager* m = EliteQModeManager::eliteQModeManager.get();
    if (!m) return;
    if (headShot) EliteQModeManager::headshots += 1;
    EliteQModeManager::killedCount += 1;
    m->CheckQAndC();
    return;
  }
  if (headShot) GangsterQModeManager::headshots += 1;
  GangsterQModeManager::killedCount += 1;
  if (GangsterQModeManager* m = GangsterQModeManager::gangsterQModeManager.get())
    m->CheckQGangsters();
}
