/*
 * Drives one sniper-mode opponent by a state machine run in update: poseStep picks and plays a
 * clip for the state, navigationStep moves the agent and, in a fight, turns and shoots, and
 * alertStep sends calm gangsters to fight or hide. A pose of None is a request: navigation clears
 * a pose and the next poseStep draws a new one. Hits arrive through ApplyDamage, which raises the
 * shared alert and ends in die. The point lists, the alert, the quota and the player links are
 * statics, so a change made by one gangster reaches the others.
 */
#include "game/missions/gangster_s.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/missions/game_play_r.h"
#include "game/missions/game_res_r.h"
#include "game/missions/gangster_manager_s.h"
#include "game/missions/numerical_zombie_mode_manager.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "ui/ingame/qdt.h"
#include "ui/menus/guide_play.h"

CrossFireState GangsterS::crossFireState{};
std::vector<engine::Ref<engine::GameObject>> GangsterS::gangsterPoints;
std::vector<engine::Ref<engine::GameObject>> GangsterS::hidePoints;
bool GangsterS::pointsLoaded{};
int GangsterS::fightingGCount{};
int GangsterS::hasFightingGCount{};
float GangsterS::moveFight{};
bool GangsterS::bLookDownMap{};
engine::Ref<engine::GameObject> GangsterS::playerObj;
engine::Ref<engine::GameObject> GangsterS::towardPlayer;

// Needed before the first mission: the definitions above leave the fighting quota at 0, with which
// the alert would send nobody to fight.
void GangsterS::resetStatics() {
  crossFireState = CrossFireState::NO_CrossFire;
  clearPoints();
  fightingGCount = 1;
  hasFightingGCount = 0;
  moveFight = 0.3f;
  bLookDownMap = false;
  playerObj.reset();
  towardPlayer.reset();
}

namespace {

constexpr float kWalkSpeed = 1.8f;
constexpr float kRunSpeed = 3.5f;
constexpr float kArrivedDistance = 1.0f;
// Outside play the poses are refreshed at this interval only.
constexpr float kIdlePoseInterval = 0.2f;
constexpr float kFullClip = 20;
constexpr float kShotGunFirstClip = 12;
constexpr const char* kSkins[] = {"JuJi_BangFei", "JuJi_BangFei_02", "JuJi_BangFei_03", "2_2"};
// The skins live with the gangster template.
constexpr const char* kSkinFolder = "Gangsters/Skins/";

engine::Random& rnd() {
  return engine::sharedRandom();
}
float uniform(float a, float b) {
  return rnd().range(a, b);
}
float now() {
  return engine::Time::time();
}

float groundDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Both ends are included: range leaves its upper bound out, hence the + 1, so (5, 8) can give 5,
// 6, 7 or 8.
template <class E> E drawPose(int first, int last) {
  return static_cast<E>(rnd().range(first, last + 1));
}

// The idle poses that travel. idleNavigation ends these on arrival at a point, and the remaining
// ones by a timer.
bool isIdleWalk(IDLE p) {
  return p == IDLE::Walk_Free || p == IDLE::RUN_ShotGun || p == IDLE::Walk_Free2 ||
         p == IDLE::Walk_Free_AK47 || p == IDLE::RUN_AK47;
}
bool isIdleRun(IDLE p) {
  return p == IDLE::RUN_ShotGun || p == IDLE::RUN_AK47;
}
bool isHideRun(HIDE p) {
  return p == HIDE::RUN_AK47 || p == HIDE::RUN_ShotGun;
}

// First pose of the fighting group for the gun and the aim.
int fightingGroupBase(GunType gun, bool aimUp) {
  // Each group holds five consecutive poses: offsets 0 to 2 move, 3 and 4 stand. The bases are 3
  // and 8, or 13 and 18 when aiming up, so a shotgun aimed up uses 18 to 22. Reordering FIGHTING
  // breaks this arithmetic.
  int base = gun == GunType::AK47 ? 3 : 8;
  return aimUp ? base + 10 : base;
}

// Draws among the points that still exist; null when the list is empty or its objects are gone,
// which callers have to accept.
engine::GameObject* randomPoint(const std::vector<engine::Ref<engine::GameObject>>& points) {
  std::vector<engine::GameObject*> live;
  live.reserve(points.size());
  for (auto& p : points)
    if (p) live.push_back(p.get());
  if (live.empty()) return nullptr;
  return live[rnd().range(0, static_cast<int>(live.size()))];
}

std::vector<engine::Ref<engine::GameObject>> pointRefs(engine::GameObject* group) {
  std::vector<engine::Ref<engine::GameObject>> out;
  for (engine::GameObject* o : GangsterManagerS::collectPoints(group)) out.emplace_back(o);
  return out;
}

// The tutorial's first step gates the hits; a map scene without the tutorial has it done.
// NOTE: the tutorial component marks the step done when it is created, so it reads done in
// every scene that has one once the mission runs.
bool tutorialFirstStepDone() {
  GuidePlay* guide = GuidePlay::guidePlayScript.get();
  return !guide || guide->guidedStep1;
}

// The registry the bootstrap published, else the one the scene created.
GameSoundResPlayR* sounds() {
  if (GameSoundResPlayR* r = GamePlayR::gameSoundResPlay.get()) return r;
  return GameSoundResPlayR::gameSoundResPlayR.get();
}

} // namespace

// The two methods are reached as messages by these exact names, so renaming a string here cuts off
// the sender.
void GangsterS::describe(engine::ClassBuilder<GangsterS>& c) {
  c.method("ApplyDamage", &GangsterS::ApplyDamage)
      .method("ReloadComplete", &GangsterS::ReloadComplete)
      .field("fireEffect", &GangsterS::fireEffect)
      .field("fireEffectParticleSystem", &GangsterS::fireEffectParticleSystem)
      .field("ak47ShootPos", &GangsterS::ak47ShootPos)
      .field("shotGunShootPos", &GangsterS::shotGunShootPos)
      .field("ak47Obj", &GangsterS::ak47Obj)
      .field("shotGunObj", &GangsterS::shotGunObj)
      .field("bfObj", &GangsterS::bfObj)
      .field("defense", &GangsterS::defense)
      .field("bShootPlayer", &GangsterS::bShootPlayer);
}

void GangsterS::ResetGangster() {
  hasFightingGCount = 0;
}

// The flag has to fall together with the lists, or start() would take the emptied lists as loaded.
void GangsterS::clearPoints() {
  gangsterPoints.clear();
  hidePoints.clear();
  pointsLoaded = false;
}

// Runs on every update, but searches the world just for a link that is empty, so a player who
// appears late is still picked up.
void GangsterS::findPlayer() {
  engine::World& world = engine::World::get();
  if (!playerObj) playerObj = world.findWithTag("Player");
  if (!towardPlayer) towardPlayer = world.findWithTag("TowardTo");
}

// --- creation ---

void GangsterS::start() {
  // The gun drawn here stays for life and decides the muzzle, the first clip and the pose groups;
  // the model of the other gun is switched off.
  gunType = rnd().range(0, 2) == 0 ? GunType::AK47 : GunType::ShotGun;
  if (gunType == GunType::ShotGun) {
    if (ak47Obj) ak47Obj->setActive(false);
    bulletsPerClip = kShotGunFirstClip;
    shootPos = shotGunShootPos;
  } else {
    if (shotGunObj) shotGunObj->setActive(false);
    bulletsPerClip = kFullClip;
    shootPos = ak47ShootPos;
  }
  if (!fireEffectParticleSystem && fireEffect)
    fireEffectParticleSystem = fireEffect->get<engine::ParticleSystem>();

  // The first gangster to start reads the points for all. The flag is set even if no point was
  // found, so a level without points is not searched again for each gangster.
  if (!pointsLoaded) {
    gangsterPoints = pointRefs(GangsterManagerS::levelPointGroup("FreePoint"));
    hidePoints = pointRefs(GangsterManagerS::levelPointGroup("HidePoint"));
    pointsLoaded = true;
  }
  man = gameObject()->get<engine::NavMeshAgent>();

  // The bound 4 has to match the number of entries in kSkins. If the texture does not load, the
  // body keeps the material it has.
  std::string skin = std::string(kSkinFolder) + kSkins[rnd().range(0, 4)];
  if (bfObj)
    if (auto* r = bfObj->get<engine::Renderer>())
      if (auto texture = engine::Texture::load(skin))
        if (auto material = r->material()) material->setMainTexture(texture);

  applyLevelStats();
  findPlayer();
}

// At level 10 the upper bounds are 0.3 for moveFight, 4.5 for attackforce and 0.6 for
// hitPlayRandom, and the health is 280. The caps take hold at levels 20, 38, 24 and 196 in the
// order of the lines. moveFight is shared, so the gangster started last sets it for the whole
// group.
void GangsterS::applyLevelStats() {
  float level = static_cast<float>(GangsterManagerS::curSelectLevel);
  moveFight = uniform(0.1f, std::min(0.02f * level + 0.1f, 0.5f));
  attackforce = uniform(2.5f, std::min(0.2f * level + 2.5f, 10.0f));
  hitPlayRandom = uniform(0.45f, std::min(0.015f * level + 0.45f, 0.8f));
  gBlood = static_cast<float>(std::min(20 * GangsterManagerS::curSelectLevel + 80, 4000));
  // With 280 health, 140 left gives 0.5 on the enemy health bar.
  maxBlood = gBlood > 0 ? 1.0f / gBlood : 0.0f;
}

// --- frame ---

void GangsterS::update() {
  findPlayer();
  if (GameR::gameState == GameState::GAMEPLAY) {
    // The pose comes first because navigation reads it: a pose cleared to None in the last frame
    // is drawn again before idleNavigation or fightNavigation looks at it.
    poseStep();
    DoPlayTime = now();
    navigationStep();
    alertStep();
  } else if (now() - DoPlayTime > kIdlePoseInterval) {
    poseStep();
    DoPlayTime = now();
  }
}

void GangsterS::play(const char* clip) {
  if (!clip || !*clip) return;
  // std::get throws if m_playArg holds another type, so nothing but a string may be stored in it.
  std::get<std::string>(m_playArg).assign(clip);
  engine::World::get().send(*gameObject(), "playAnimByName", m_playArg);
}

void GangsterS::poseStep() {
  bool ak = gunType == GunType::AK47;
  switch (gState) {
  case GangsterStateS::Idle:
    if (gIdle == IDLE::None) gIdle = ak ? drawPose<IDLE>(5, 8) : drawPose<IDLE>(1, 4);
    if (isIdleRun(gIdle) && man) man->setSpeed(kRunSpeed);
    play(clipName(gIdle));
    break;
  case GangsterStateS::ReadyFight:
    if (gReadyFight == READYFIGHT::None)
      gReadyFight = ak ? drawPose<READYFIGHT>(1, 3) : drawPose<READYFIGHT>(4, 6);
    play(clipName(gReadyFight));
    break;
  case GangsterStateS::Hide:
  case GangsterStateS::FindingPlayer: {
    // The reference lets both states share the draw while each keeps its own pose. It binds
    // because FINDINGPLAYER is the same type as HIDE.
    HIDE& pose = gState == GangsterStateS::Hide ? gHide : gFindingPlayer;
    if (pose == HIDE::None) pose = ak ? drawPose<HIDE>(1, 2) : drawPose<HIDE>(3, 4);
    if (man) man->setSpeed(isHideRun(pose) ? kRunSpeed : kWalkSpeed);
    play(clipName(pose));
    break;
  }
  case GangsterStateS::Fighting:
    if (gFighting == FIGHTING::None) {
      int base = fightingGroupBase(gunType, bLookDownMap);
      // For an AK47 with base 3, a moving pose is 3, 4 or 5 and a standing one 6 or 7. With
      // bShootPlayer false the draw no longer matters and the pose moves.
      bool moving = rnd().value() < moveFight || !bShootPlayer;
      gFighting =
          static_cast<FIGHTING>(moving ? base + rnd().range(0, 3) : base + 3 + rnd().range(0, 2));
    }
    play(clipName(gFighting));
    break;
  case GangsterStateS::Reload:
    // The reload pose follows the fighting pose he was in, which is why gFighting is left
    // untouched while reloading.
    if (fightingSlot(gFighting) >= 0) gReload = reloadPoseFor(gFighting);
    // An empty clip found in no shooting pose (the frame after a stand ended) still reloads,
    // standing; without a clip to wait for the gangster would never come out of the reload.
    if (gReload == RELOAD::None)
      gReload = ak ? RELOAD::Stand_Reload_AK47 : RELOAD::Stand_Reload_ShotGun;
    play(clipName(gReload));
    // Cleared after each step so that the next reload is chosen from the fighting pose of that
    // moment, not from this one.
    gReload = RELOAD::None;
    break;
  case GangsterStateS::Die:
    // gDie doubles as the once-only guard: the clip and the message go out on the first step after
    // death, and later steps do nothing.
    if (gDie == DIE::None) {
      gDie = drawPose<DIE>(1, 6);
      play(clipName(gDie));
      engine::World::get().send(*gameObject(), "PlayerdDie");
    }
    break;
  }
}

// --- navigation ---

void GangsterS::walkTo(engine::GameObject* target, float speed) {
  if (!man || !target) return;
  // Speed and the stopped flag are set before the early return, so a leg already planned resumes
  // after a stand and takes on the pace of a new pose.
  man->setSpeed(speed);
  man->setStopped(false);
  if (m_walkTarget == target && m_hasDestination) return;
  m_walkTarget = target;
  m_hasDestination = man->setDestination(target->transform().position());
  // A point off the mesh can never be reached: give it up and draw another.
  if (!m_hasDestination && moveTarget == target) moveTarget.reset();
}

void GangsterS::stopAgent() {
  if (man) man->setStopped(true);
}

// Height is ignored, so a point on a slope or step still counts as reached. False as long as no
// destination was accepted.
bool GangsterS::arrivedGround() const {
  if (!man || !m_hasDestination) return false;
  return groundDistance(transform().position(), man->destination()) < kArrivedDistance;
}

// The three go together: a leftover destination would make arrivedGround report the old point as
// reached for the next leg.
void GangsterS::clearMoveTarget() {
  moveTarget.reset();
  m_walkTarget.reset();
  m_hasDestination = false;
}

void GangsterS::navigationStep() {
  // The coin chooses the list first. If that list has no live point the target stays null, walkTo
  // ignores it and the next frame draws again.
  if (!moveTarget)
    moveTarget = rnd().value() > 0.5f ? randomPoint(gangsterPoints) : randomPoint(hidePoints);
  switch (gState) {
  case GangsterStateS::Idle:
    idleNavigation();
    break;
  case GangsterStateS::ReadyFight:
    stopAgent();
    break;
  case GangsterStateS::Hide:
    hideNavigation();
    break;
  case GangsterStateS::Fighting:
    fightNavigation();
    break;
  case GangsterStateS::FindingPlayer:
    searchNavigation();
    break;
  case GangsterStateS::Reload:
  case GangsterStateS::Die:
    break;
  }
}

void GangsterS::idleNavigation() {
  // A walk has no time limit and ends on arrival, where it turns into a stand of 2 to 5.1 s that
  // fits the gun of the walk.
  if (isIdleWalk(gIdle)) {
    walkTo(moveTarget.get(), isIdleRun(gIdle) ? kRunSpeed : kWalkSpeed);
    if (!arrivedGround()) return;
    bool ak = gIdle == IDLE::Walk_Free_AK47 || gIdle == IDLE::RUN_AK47;
    if (ak)
      gIdle = IDLE::Idle_Stand12;
    else
      gIdle = rnd().value() > 0.5f ? IDLE::Idle_Stand1 : IDLE::Idle_Stand2_ShotGun;
    clearMoveTarget();
    starTime = now();
    TIMELONG = uniform(2.0f, 5.1f);
    return;
  }
  stopAgent();
  if (starTime == 0) {
    starTime = now();
    TIMELONG = uniform(5.5f, 10.5f);
  }
  if (now() - starTime >= TIMELONG) {
    // None makes the next poseStep draw again, which may give another stand or a walk. The zero
    // start time makes a new stand draw its own length.
    gIdle = IDLE::None;
    starTime = 0;
  }
}

void GangsterS::hideNavigation() {
  if (!hideTarget) hideTarget = randomPoint(hidePoints);
  if (!hideTarget) return;
  // Passes on the speed poseStep has just set for the hide pose, so the leg keeps to that pose's
  // pace.
  walkTo(hideTarget.get(), man ? man->speed() : kWalkSpeed);
  glm::vec3 destination =
      man && m_hasDestination ? man->destination() : hideTarget->transform().position();
  if (glm::length(destination - transform().position()) >= kArrivedDistance) return;
  // The return value is the turn made in this frame, not the angle left. At 0.02 s a frame the
  // factor 5 covers a tenth of the angle, so 0.1 degrees means about 1 degree remains. Without an
  // aim point it is 0 and he becomes ready at once.
  if (turnToPlayer(5.0f) <= 0.1f) enter(GangsterStateS::ReadyFight);
}

void GangsterS::fightNavigation() {
  int slot = fightingSlot(gFighting);
  int base = fightingGroupBase(gunType, bLookDownMap);
  if (slot >= 0) {
    // The group of the current pose, whatever the aim it was chosen with.
    base = static_cast<int>(gFighting) - slot;
    // Slots 0 to 2 travel and end on arrival; 3 and 4 stand and end by the timer. Arriving in pose
    // 14, slot 1 of the group at 13, gives 16 or 17, so gun and aim stay as they were.
    if (slot <= 2) {
      walkTo(moveTarget.get(), slot == 0 ? kWalkSpeed : kRunSpeed);
      if (arrivedGround()) {
        gFighting = static_cast<FIGHTING>(base + 3 + rnd().range(0, 2));
        clearMoveTarget();
        starTime = now();
        TIMELONG = uniform(5.1f, 10.1f);
      }
    } else {
      stopAgent();
      if (starTime == 0) {
        starTime = now();
        TIMELONG = uniform(5.5f, 10.5f);
      }
      if (now() - starTime >= TIMELONG) {
        gFighting = FIGHTING::None;
        starTime = 0;
      }
    }
    drawShootInterval();
  }
  // The slot is read again because arrival may just have changed the pose. In slot 2 he runs
  // without turning to the player or firing.
  if (fightingSlot(gFighting) == 2) return;
  turnToPlayer(10.0f);
  shootingStep();
}

void GangsterS::searchNavigation() {
  if (starTime == 0) {
    starTime = now();
    TIMELONG = uniform(3.0f, 5.0f);
  }
  // Gives up a search leg after 3 to 5 s even if the point was not reached. moveTarget is then
  // null until the next navigationStep, hence the test before walkTo.
  if (now() - starTime >= TIMELONG) {
    clearMoveTarget();
    starTime = 0;
  }
  if (gFindingPlayer == HIDE::None) return;
  if (moveTarget) walkTo(moveTarget.get(), isHideRun(gFindingPlayer) ? kRunSpeed : kWalkSpeed);
  Sight sight = sightTest();
  if (sight.blocker) enter(GangsterStateS::FindingPlayer, *sight.blocker);
  // The pose is set here rather than left to poseStep, so he stops and shoots where he caught
  // sight of the player instead of perhaps drawing a moving pose.
  if (sight.inSight) {
    enter(GangsterStateS::Fighting);
    bool stand = rnd().value() > 0.5f;
    if (gunType == GunType::AK47)
      gFighting = stand ? FIGHTING::Stand_ShootFront_AK47 : FIGHTING::Crouch_ShootFront_AK47;
    else
      gFighting = stand ? FIGHTING::Stand_ShootFront_ShotGun : FIGHTING::Crouch_ShootFront_ShotGun;
    clearMoveTarget();
    starTime = now();
    TIMELONG = uniform(5.1f, 10.1f);
  }
  if (arrivedGround()) clearMoveTarget();
  drawShootInterval();
}

void GangsterS::drawShootInterval() {
  shootTimeInterval = gunType == GunType::AK47 ? uniform(0.5f, 1.1f) : uniform(0.8f, 1.5f);
}

float GangsterS::turnToPlayer(float factor) {
  if (!towardPlayer) return 0;
  glm::vec3 to = towardPlayer->transform().position() - transform().position();
  // Flattened so that he turns on the spot without leaning towards a higher or lower player.
  // Directly above or below there is no heading left to normalise, so he stays as he is.
  to.y = 0;
  if (glm::length(to) < 1e-4f) return 0;
  glm::quat from = transform().rotation();
  glm::quat wanted = engine::mathf::lookRotation(glm::normalize(to), glm::vec3(0, 1, 0));
  glm::quat next = engine::mathf::slerp(from, wanted, engine::Time::deltaTime() * factor);
  transform().setRotation(next);
  return engine::mathf::angle(from, next);
}

// --- transitions ---

void GangsterS::enter(GangsterStateS next, const std::string& blockerTag) {
  // Written when the gangster loses the player, not on every frame of its search.
  if (next == GangsterStateS::FindingPlayer && gState != GangsterStateS::FindingPlayer)
    engine::log::info("noplayer" + blockerTag);
  // Looks at the state being left, so it has to come before gState is overwritten.
  if (next == GangsterStateS::Die &&
      (gState == GangsterStateS::Fighting || gState == GangsterStateS::Reload))
    hasFightingGCount -= 1;
  gState = next;
  if (next == GangsterStateS::Reload) beginShootTime = 0;
}

// --- sight and shots ---

GangsterS::Sight GangsterS::sightTest() const {
  // The line starts at the shotgun's muzzle point for both guns, so an AK47 carrier needs that
  // link too; without it the result is neither in sight nor blocked.
  if (!towardPlayer || !shotGunShootPos) return {};
  glm::vec3 from = shotGunShootPos->transform().position();
  glm::vec3 to = towardPlayer->transform().position();
  glm::vec3 d = to - from;
  float length = glm::length(d);
  const engine::RaycastHit* blocker = nullptr;
  std::vector<engine::RaycastHit> hits;
  if (length > 1e-4f) {
    // The loop stops at the first hit that is not his own, so it relies on the hits coming nearest
    // first.
    hits = engine::Physics::raycastAll(from, d / length, length);
    // The gangster's own colliders never hide the player from it.
    for (auto& h : hits) {
      engine::GameObject* o = h.gameObject.get();
      if (o && (o == gameObject() || o->isChildOf(*gameObject()))) continue;
      blocker = &h;
      break;
    }
  }
  // A player's collider may be tagged itself or through its body, so either tag counts. An empty
  // line also means in sight.
  if (!blocker || blocker->tag == "Player" || blocker->bodyTag == "Player") return {true, {}};
  return {false, blocker->tag};
}

void GangsterS::shootingStep() {
  // The first call of a burst just starts the clock, so the first shot comes one interval later.
  if (beginShootTime == 0) beginShootTime = now();
  if (now() - beginShootTime >= shootTimeInterval) {
    Sight sight = sightTest();
    if (sight.blocker) enter(GangsterStateS::FindingPlayer, *sight.blocker);
    // A blocked line costs no round and leaves the clock running, so the shot is still due when he
    // next fights with a clear view.
    if (!sight.inSight) return;
    glm::vec3 flashAt = shootPos ? shootPos->transform().position() : transform().position();
    if (fireEffect && shootPos) {
      fireEffect->transform().setPosition(flashAt);
      fireEffect->transform().setRotation(shootPos->transform().rotation());
    }
    if (fireEffectParticleSystem) fireEffectParticleSystem->play();
    glm::vec3 aim = towardPlayer ? towardPlayer->transform().position() : flashAt;
    // The hit is decided by this draw, not by the tracer. With 0.6, about six shots in ten send
    // the damage; a miss just bends the tracer by up to 0.8 in x and y.
    if (rnd().value() <= hitPlayRandom) {
      if (playerObj) engine::World::get().send(*playerObj, "ApplyDamage", attackforce);
    } else {
      aim.x += uniform(-0.8f, 0.8f);
      aim.y += uniform(-0.8f, 0.8f);
    }
    GameResR* res = GamePlayR::gameRes.get();
    engine::GameObject* tracer =
        res && res->lineEf ? engine::World::get().instantiate(res->lineEf) : nullptr;
    if (tracer) {
      tracer->transform().setPosition(flashAt);
      tracer->transform().lookAt(aim);
    }
    bulletsPerClip -= 1;
    beginShootTime = now();
    engine::World::get().send(*gameObject(),
                              gunType == GunType::ShotGun ? "GunShootSound" : "AK47ShootSound");
  }
  // Checked right after the shot, so the one that empties the clip starts the reload in the same
  // frame. The test also catches a gangster who comes back to fighting with an empty clip.
  if (bulletsPerClip <= 0) {
    enter(GangsterStateS::Reload);
    engine::World::get().send(*gameObject(),
                              gunType == GunType::ShotGun ? "GunClipSound" : "AK47ClipSound");
  }
}

void GangsterS::ReloadComplete() {
  // A reload message that arrives after death must not bring him back to Fighting. Both guns
  // refill to 20, so the shotgun's 12 rounds apply to its first clip alone.
  if (gState == GangsterStateS::Die) return;
  bulletsPerClip = kFullClip;
  enter(GangsterStateS::Fighting);
}

// --- the alert ---

void GangsterS::alertStep() {
  if (crossFireState != CrossFireState::CrossFire) return;
  // With a quota of 1, the first calm gangster to update takes the place and the next idle one
  // goes to hide. One in ReadyFight stays there until a place is free.
  if (hasFightingGCount < fightingGCount) {
    if (gState == GangsterStateS::Idle || gState == GangsterStateS::ReadyFight) {
      enter(GangsterStateS::Fighting);
      hasFightingGCount += 1;
    }
  } else if (gState == GangsterStateS::Idle) {
    enter(GangsterStateS::Hide);
  }
}

// --- hits ---

void GangsterS::ApplyDamage(bool headShot) {
  // Hits on a dead gangster end here, so the coins and the kill are paid once.
  if (!tutorialFirstStepDone() || gState == GangsterStateS::Die) return;
  crossFireState = CrossFireState::CrossFire;
  // Half the hits pull him into the fight at once, even out of a reload. His clip is still empty
  // then, so the next shootingStep sends him back to Reload.
  if (gState != GangsterStateS::Fighting && rnd().value() > 0.5f) enter(GangsterStateS::Fighting);
  hitedCount += 1;
  float power = 0;
  // The damage comes from the weapon selected at this moment, not from the message. A power of 30
  // with defense 1 takes 30, or 60 for a head shot; without a weapon it takes nothing, yet the hit
  // is counted.
  if (GameR::weaponManager)
    if (WeaponR* w = GameR::weaponManager->GetCurSelectWeapon()) power = w->attackPower();
  gBlood -= defense * (headShot ? power * 2 : power);
  if (gBlood > 0) {
    if (QDT* q = QDT::qdt.get()) q->showEnemyBlood(gBlood * maxBlood);
    if (GameSoundResPlayR* s = sounds()) s->PlayHit();
    return;
  }
  die(headShot);
}

void GangsterS::die(bool headShot) {
  gBlood = 0;
  QDT* q = QDT::qdt.get();
  GameSoundResPlayR* s = sounds();
  if (headShot) {
    if (q) q->ShowHeadShot();
    GangsterManagerS::headshots += 1;
    if (s) s->PlayNiceSound();
  }
  if (s) s->PlayMoneyTake();
  // hitedCount already includes the fatal hit, as ApplyDamage raises it before the health is
  // tested.
  int coins = NumericalZombieModeManager::rewardCoins(hitedCount);
  GameManagerR::rewardCoins += coins;
  if (PlayerR* player = PlayerRManager::player.get()) player->coins += coins;
  if (q) q->ShowCoins(coins);
  GangsterManagerS::gCountKilled_DefaultMode += 1;
  if (q) q->showEnemyBlood(0);
  gameObject()->setTag("GangstersDeath");
  if (engine::NavMeshAgent* agent = man.get()) {
    agent->setStopped(true);
    engine::World::get().destroy(agent);
  }
  // The link is dropped at once, so later steps that test man leave the agent alone whenever the
  // engine removes it.
  man.reset();
  enter(GangsterStateS::Die);
  if (s) s->PlayGDie();
  // Comes last so that the manager's check finds the kill counted, the tag changed and the state
  // at Die.
  if (GangsterManagerS* manager = GangsterManagerS::gangsterManagerScript.get())
    manager->onGangsterDied();
}
