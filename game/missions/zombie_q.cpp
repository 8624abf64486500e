/*
 * Runs a zombie as three components on one object that decide, animate and give voice. The state
 * methods of ZombieQ choose where to walk and which state follows; clip names reach ZombieQAnim
 * through a callback that it installs in awake, and blows on the player or the crystal are dealt
 * there as an attack clip starts. Hits come in through Killed, which lowers the blood and, once
 * none is left, sets Die and tells the mission manager. ZBSound watches for that state, plays the
 * death sounds and removes the body unless it is a boss.
 */
#include "game/missions/zombie_q.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/missions/elite_q_mode_manager.h"
#include "game/missions/game_play_r.h"
#include "game/missions/mission_lookups.h"
#include "game/missions/zombie_q_mode_manager.h"
#include "game/player/effects_manager_r.h"
#include "game/player/egg.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_mode.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"
#include "game/state/game_state.h"
#include "game/state/mode_manager_r.h"
#include "ui/ingame/qdt.h"

using namespace missionLookups;

namespace {

// A zombie on its way to the crystal turns on the player closer than this (ground plane).
constexpr float kTurnOnPlayer = 4.0f;
constexpr float kBossSpeed = 2.0f;
constexpr float kWalkSpeed = 1.7f;
constexpr float kRunSpeed = 4.0f;
// A search leg's length (seconds).
constexpr float kSearchShortest = 3.0f;
constexpr float kSearchLongest = 10.0f;

// The states in which ZombieQAnim repeats an attack clip blow by blow; the egg state is among them
// although its blows do no damage.
bool fightingState(RoleState s) {
  return s == RoleState::Fighting || s == RoleState::FightingDestroyObj ||
         s == RoleState::FightingEggObj;
}

// Looks at position 0 only, so "hited2" matches the prefix "hited" and "unhited" does not.
bool startsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

// A random clip, or null for an empty list. The pointer leads into the caller's vector, so it is
// good only while that vector stays unchanged.
const engine::AudioClipRef* anyOf(const std::vector<engine::AudioClipRef>& clips) {
  if (clips.empty()) return nullptr;
  return &clips[rnd().range(0, static_cast<int>(clips.size()))];
}

engine::AudioSource* addSource(engine::GameObject& o) {
  engine::AudioSource* s = o.add<engine::AudioSource>();
  s->setLoop(false);
  s->setPlayOnCreate(false);
  s->setVolume(1);
  s->setRolloff(engine::AudioRolloff::Linear);
  return s;
}

} // namespace

// --- ZombieQ ---

void ZombieQ::describe(engine::ClassBuilder<ZombieQ>& c) {
  // Registered by name because ZombieQAnim::update sends this message as a string; renaming one
  // side alone breaks the return from the hit state.
  c.method("HitedComplete", &ZombieQ::HitedComplete)
      .field("zmb", &ZombieQ::zmb)
      .field("zType", &ZombieQ::zType)
      .field("roarTime", &ZombieQ::roarTime);
}

void ZombieQ::start() {
  StartRole();
  AddAnimName(RoleAnim::IdleAnim, "idle");
  // Only a boss gets a death clip; for the other types no name is added.
  if (zType == ZType::Boss) AddAnimName(RoleAnim::DieAnim, "death");
  AddAnimName(RoleAnim::WalkAnim, "walk");
  AddAnimName(RoleAnim::ShootAnim, "attack");
  AddAnimName(RoleAnim::HitedAnim, "hited");
  if (zType == ZType::Boss) {
    // A boss has a single pace, 2 for walking and running alike, while the others go from 1.7 to
    // 4.
    SetWalkSpeed(kBossSpeed);
    SetRunSpeed(kBossSpeed);
  } else {
    SetWalkSpeed(kWalkSpeed);
    SetRunSpeed(kRunSpeed);
  }
  AnimAddOk();
  zbSound = gameObject()->get<ZBSound>();
  SetRoarTime(1, 4);
}

void ZombieQ::lateUpdate() {
  if (GameR::gameState == GameState::GAMEPLAY) {
    // A dead zombie is left out, or an egg in play would pull it from Die back to FindingEggObj.
    if (roleState != RoleState::Die) decoyOverride();
    UpdateRole();
    return;
  }
  GameManagerR* gm = GameR::gameManager.get();
  // After the end of the game the roles are still updated, but eggs no longer change their state.
  // In other non-playing states the zombie is stopped.
  if (gm && gm->bGameOver) {
    UpdateRole();
    return;
  }
  Stop();
}

// Runs before the state's own step, so an egg interrupts whatever a living zombie is doing, and
// the loss of the egg sends it to the crystal, not back to its earlier state.
void ZombieQ::decoyOverride() {
  bool eggState = roleState == RoleState::FindingEggObj || roleState == RoleState::FightingEggObj;
  if (Egg::bHasEgg && !eggState)
    ChangeRoleState(RoleState::FindingEggObj);
  else if (!Egg::bHasEgg && eggState)
    ChangeRoleState(RoleState::FindingDestroyObj);
}

void ZombieQ::walkTo(glm::vec3 to) {
  resumeTo(to);
}

bool ZombieQ::arrived() const {
  return reachedAgentDestination();
}

void ZombieQ::PlayIdleAi() {
  idleOrHide(RoleState::FindingPlayer);
}

void ZombieQ::PlayHideAi() {
  if (curAnim.empty()) return;
  walkTo(destination);
  if (arrived()) {
    ChangeRoleState(RoleState::ReadyFight);
    engine::log::info("PlayHideAi ChangeRoleState");
  }
  // Checked after the arrival, so a target in sight wins over ReadyFight when both hold.
  if (CanSeeTarget(towardPlayer.get())) {
    ChangeRoleState(RoleState::FindingPlayer);
    RandomDestination();
  }
}

void ZombieQ::PlayReadyFightAi() {
  if (curAnim.empty()) return;
  Stop();
  if (CanSeeTarget(towardPlayer.get())) ChangeRoleState(RoleState::FindingPlayer);
}

void ZombieQ::PlayRandomWalkAi() {
  walkTo(destination);
  // Each arrival draws a new goal, so the walk goes on until the target is seen.
  if (arrived()) RandomDestination();
  if (CanSeeTarget(towardPlayer.get())) ChangeRoleState(RoleState::FindingPlayer);
}

void ZombieQ::PlayFindingPlayerAi() {
  searchLeg(kSearchShortest, kSearchLongest);
  if (playerObj) walkTo(playerObj->transform().position());
  // Nearness alone starts the fight; sight of the player is not asked for.
  if (NearTarget(towardPlayer.get())) {
    findingPlayerCount = 0;
    ChangeRoleState(RoleState::Fighting);
    RandomDestination();
  }
}

// Only decides when to leave the fight; the damage is dealt in ZombieQAnim::playAnimByName.
void ZombieQ::PlayFightingAi() {
  if (curAnim.empty()) return;
  if (NearTarget(towardPlayer.get())) return;
  ChangeRoleState(RoleState::FindingPlayer);
  // The roll gives 1 to 99, as the upper bound is excluded. A roleAi of 25 heads for the player on
  // 25 of 99 rolls, one of 99 or more on every roll, and one below 1 on none.
  if (roleAi >= static_cast<float>(rnd().range(1, 100)) && playerObj)
    destination = playerObj->transform().position();
  else
    RandomDestination();
}

void ZombieQ::PlayFindingDestroyAi() {
  engine::GameObject* crystal = ZombieQModeManager::destroyObjPos.get();
  if (crystal) walkTo(crystal->transform().position());
  if (NearTarget(crystal)) ChangeRoleState(RoleState::FightingDestroyObj);
  // Comes after the crystal test, so a player within reach draws the zombie away even when it has
  // just arrived at the crystal.
  if (NearTarget(towardPlayer.get(), kTurnOnPlayer)) ChangeRoleState(RoleState::FindingPlayer);
}

void ZombieQ::PlayFightingDestroyAi() {
  if (curAnim.empty()) return;
  if (!NearTarget(ZombieQModeManager::destroyObjPos.get()))
    ChangeRoleState(RoleState::FindingDestroyObj);
}

void ZombieQ::PlayFindingEggAi() {
  engine::GameObject* egg = Egg::eggTran.get();
  // Without an egg object the zombie keeps this state; decoyOverride takes it out once bHasEgg is
  // false.
  if (!egg) return;
  walkTo(egg->transform().position());
  if (NearTarget(egg)) ChangeRoleState(RoleState::FightingEggObj);
}

void ZombieQ::PlayFightingEggAi() {
  if (curAnim.empty()) return;
  engine::GameObject* egg = Egg::eggTran.get();
  bool facing = TowardTarget(egg);
  if (!NearTarget(egg)) {
    ChangeRoleState(RoleState::FindingEggObj);
    return;
  }
  // The decoy takes no damage: only the attack timer runs.
  if (facing && now() - beginAttackTime >= attackTimeInterval) beginAttackTime = now();
}

void ZombieQ::ApplyDamagePlayer() {
  if (engine::GameObject* p = playerObj.get())
    engine::World::get().send(*p, "ApplyDamage", attackforce);
}

// The crystal's blood is one static value, so the blows of all zombies add up in it.
void ZombieQ::ApplyDamageCrystal() {
  ZombieQModeManager::crystalBlood -= attackforce;
}

void ZombieQ::CheckPlayHitAnim() {
  if (now() - preHitTime <= hitTimeInterval) return;
  ChangeRoleState(RoleState::Hited);
  preHitTime = now();
  hitTimeInterval = rnd().range(0.0f, 2.0f);
}

void ZombieQ::HitedComplete() {
  // The hit clip may end after the zombie has died; without this test the body would go back to
  // hunting.
  if (roleState == RoleState::Die) return;
  ChangeRoleState(RoleState::FindingPlayer);
}

// Called for each hit, not just the last one: it plays the hit sound, may flinch, takes the
// damage, and goes on to the death part only when no blood is left.
void ZombieQ::Killed(bool headShot) {
  if (ZBSound* voice = zbSound.get()) voice->ZombieHitedSound();
  CheckPlayHitAnim();
  blood -= hitDamage(headShot);
  QDT* q = QDT::qdt.get();
  if (blood > 0) {
    // The bar takes a fraction: 30 of 120 left shows 0.25. A full value of zero gives 0 instead of
    // a division by zero.
    if (q) q->showEnemyBlood(fullBlood > 0 ? blood / fullBlood : 0.0f);
    return;
  }
  RoleDIe();
  // Replaces the Hited state that CheckPlayHitAnim may have set a moment ago, and is set before
  // the manager makes its check below.
  ChangeRoleState(RoleState::Die);
  // Without the mission's manager in the scene a death counts toward nothing.
  if (currentMode() == GameMode::EliteMode) {
    EliteQModeManager* m = EliteQModeManager::eliteQModeManager.get();
    int ignoredHeads = 0, ignoredKills = 0;
    markDead(headShot, m ? EliteQModeManager::headshots : ignoredHeads,
             m ? EliteQModeManager::killedCount : ignoredKills);
    if (m) m->CheckQAndC();
  } else {
    ZombieQModeManager* m = ZombieQModeManager::zombieQModeManager.get();
    int ignoredHeads = 0, ignoredKills = 0;
    markDead(headShot, m ? ZombieQModeManager::headshots : ignoredHeads,
             m ? ZombieQModeManager::killedCount : ignoredKills);
    if (m) m->CheckQZombies();
  }
  if (EffectsManagerR* fx = GamePlayR::effectsManager.get()) {
    // The explosion sits at the head, or at the object's own position when there is no head
    // object.
    glm::vec3 at = headObj ? headObj->transform().position() : transform().position();
    fx->PlayZombieDieExplosion(at);
  }
}

// --- ZombieQAnim ---

void ZombieQAnim::describe(engine::ClassBuilder<ZombieQAnim>& /*c*/) {}

void ZombieQAnim::awake() {
  m_animation = gameObject()->get<engine::Animation>();
  if (engine::Animation* a = m_animation.get()) {
    a->stop();
    // Clips run once by default; playAnimByName sets the mode again for each clip it finds.
    a->setWrapMode(engine::WrapMode::Once);
  }
  zombieQ = gameObject()->get<ZombieQ>();
  zbSound = gameObject()->get<ZBSound>();
  if (ZombieQ* z = zombieQ.get())
    z->callback = [this](const std::string& name) { playAnimByName(name); };
}

void ZombieQAnim::playAnimByName(const std::string& name) {
  engine::Animation* a = m_animation.get();
  ZombieQ* z = zombieQ.get();
  // While a hit clip runs, every request is refused, death included; update lifts the block when
  // the clip has ended.
  if (!a || !z || bHited) return;
  if (startsWith(name, "hited")) {
    if (engine::AnimationState* s = a->state(name)) s->setWrapMode(engine::WrapMode::Once);
    a->stop();
    a->play(name);
    bHited = true;
    return;
  }
  if (startsWith(name, "death")) {
    // Fades in only on the first request, so repeated ones don't restart the death clip.
    if (name != preAimName) a->crossFade(name);
    preAimName = name;
    return;
  }
  if (fightingState(z->roleState)) {
    // One pass through here is one blow: it happens when the clip changes or the last one has run
    // out. Requests that come while the same clip is still playing do no damage.
    if (name != preAimName || !a->isPlaying()) {
      if (z->roleState == RoleState::Fighting)
        z->ApplyDamagePlayer();
      else if (z->roleState == RoleState::FightingDestroyObj)
        z->ApplyDamageCrystal();
      if (engine::AnimationState* s = a->state(name)) {
        // The clip must end for isPlaying to turn false and let the next blow start; a looping one
        // would strike just once.
        s->setWrapMode(engine::WrapMode::Once);
        // A clip that has run out starts again from its beginning.
        s->setTime(0);
      }
      a->crossFade(name);
      if (ZBSound* voice = zbSound.get()) voice->ZombieAttackSound();
      fTime = engine::Time::time();
    }
    preAimName = name;
    return;
  }
  // The second test matters after a hit: preAimName still holds the clip from before it, but
  // nothing is playing, so the same walk or idle clip is started again.
  if (name == preAimName && a->isPlaying()) return;
  engine::log::info(gameObject()->name() + ", " + name);
  if (engine::AnimationState* s = a->state(name)) s->setWrapMode(engine::WrapMode::Loop);
  a->crossFade(name);
  preAimName = name;
}

void ZombieQAnim::update() {
  engine::Animation* a = m_animation.get();
  if (!a || !bHited || a->isPlaying()) return;
  // Cleared before the message goes out, so that an animation requested in answer to it is not
  // refused.
  bHited = false;
  engine::World::get().send(*gameObject(), "HitedComplete");
}

// --- ZBSound ---

void ZBSound::describe(engine::ClassBuilder<ZBSound>& c) {
  // scheduleRoar calls this method by its name, so the string here and the one there must match.
  c.method("ZombieSound", &ZBSound::ZombieSound)
      .field("zombieSound", &ZBSound::zombieSound)
      .field("zombieDie", &ZBSound::zombieDie)
      .field("zombieAttack", &ZBSound::zombieAttack)
      .field("hited", &ZBSound::hited);
}

void ZBSound::awake() {
  // Roar, attack and hit each have their own source, so they can overlap; the isPlaying tests only
  // keep a sound from cutting off its own kind.
  zombieAudio = addSource(*gameObject());
  zombieAttackAudio = addSource(*gameObject());
  zombieHitedAudio = addSource(*gameObject());
  // Has to come before scheduleRoar, which reads the zombie's roarTime and falls back to 1 to 4 s
  // without one.
  zombieQ = gameObject()->get<ZombieQ>();
  scheduleRoar();
}

void ZBSound::scheduleRoar() {
  glm::vec2 range = zombieQ ? zombieQ->roarTime : glm::vec2(1.0f, 4.0f);
  engine::World::get().invoke(*this, "ZombieSound", rnd().range(range.x, range.y));
}

void ZBSound::ZombieSound() {
  if (!GameR::bSound) return;
  engine::AudioSource* s = zombieAudio.get();
  if (s && !s->isPlaying())
    if (const engine::AudioClipRef* clip = anyOf(zombieSound)) {
      s->setClip(*clip);
      s->play();
    }
  // Reached even when the source was busy or the list empty, so a skipped roar doesn't end the
  // chain.
  scheduleRoar();
}

void ZBSound::ZombieAttackSound() {
  engine::AudioSource* s = zombieAttackAudio.get();
  if (!GameR::bSound || !s || s->isPlaying()) return;
  if (const engine::AudioClipRef* clip = anyOf(zombieAttack)) {
    s->setClip(*clip);
    s->play();
  }
}

void ZBSound::ZombieHitedSound() {
  engine::AudioSource* s = zombieHitedAudio.get();
  if (!GameR::bSound || !s || s->isPlaying() || !hited) return;
  s->setClip(hited);
  s->play();
}

void ZBSound::ZombieDieSound() {
  if (!GameR::bSound) return;
  // Goes through the shared sound player because update destroys a non-boss object right
  // afterwards, and a source on it would go too.
  if (const engine::AudioClipRef* clip = anyOf(zombieDie))
    if (GameSoundResPlayR* r = sounds()) r->PlayZDie(*clip);
  bDeath = true;
}

void ZBSound::update() {
  ZombieQ* z = zombieQ.get();
  if (bDeath || !z || z->roleState != RoleState::Die) return;
  ZombieDieSound();
  if (GameSoundResPlayR* r = sounds()) r->PlayZExplosion();
  if (z->zmb != ZMB::Boss) engine::World::get().destroy(gameObject());
}
