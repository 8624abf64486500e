/*
 * Moves a first-person player each frame and answers requests to fire, reload, scope, jump, crouch
 * and take damage. InitPlayer has to run first: it finds the character controller, and without one
 * the frame step returns at once. A shot goes from shoot through the reload check and the firing
 * interval to doShoot, which casts a ray through the crosshair and hands a struck gangster to
 * hitGangster. A reload or a sniper shot leaves enableShoot false until setShoot completes the
 * reload and raises the scope again. The flags bSight, bTmpSight and bReload carry that unfinished
 * work between calls.
 */
#include "game/player/player_r_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/scene/messages.h"
#include "engine/scene/time.h"
#include "engine/scene/timed_calls.h"
#include "engine/scene/world.h"
#include "game/missions/game_play_r.h"
#include "game/missions/game_res_r.h"
#include "game/player/effects_manager_r.h"
#include "game/player/tools_r.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"
#include "game/state/game_string_r.h"
#include "game/state/guns.h"
#include "game/state/prop_manager_r.h"
#include "game/state/prop_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "ui/ingame/arm_r.h"
#include "ui/ingame/joystick.h"
#include "ui/ingame/move_r.h"
#include "ui/ingame/over_ui.h"
#include "ui/ingame/play_ui.h"
#include "ui/ingame/qdt.h"
#include "ui/ingame/ui_helpers.h"

std::unique_ptr<PlayerR> PlayerRManager::player;
engine::Ref<engine::GameObject> PlayerRManager::armObj;
engine::Ref<engine::GameObject> PlayerRManager::sightObject;

// The record is owned here, so a pointer taken earlier from GetPlayer is dead after this call and
// must be fetched again.
void PlayerRManager::resetStatics() {
  player.reset();
  armObj.reset();
  sightObject.reset();
}

namespace {

constexpr int kBomb = static_cast<int>(GUNS::BOMB);
constexpr float kDeadZone = 0.15f;
constexpr float kSpeedRise = 10;
// For the first 0.3 s of a jump the rig rises at 7 while the fall of 4 also applies off the
// ground, a net climb of about 3 per second or 0.9 units. From 0.3 to 0.6 s it only falls, and a
// new jump is still refused.
constexpr float kJumpRise = 7;
constexpr float kJumpRiseTime = 0.3f;
constexpr float kJumpTime = 0.6f;
constexpr float kFall = 4;
constexpr float kCrouchDrop = 0.5f;
constexpr float kSwayLimit = 0.015f;
constexpr float kSwayCut = 0.016f;
constexpr float kReloadAfterShot = 0.5f;
constexpr float kKnifeReach = 2;
constexpr float kThrowForce = 2500;
constexpr float kThrowDelay = 1;
constexpr float kScopeDownFov = 60;
constexpr float kFarClip = 1000;

GameSoundResPlayR* sounds() {
  return GameSoundResPlayR::gameSoundResPlayR.get();
}

void updatePlayData() {
  if (PlayUI* ui = PlayUI::playUIScript.get()) ui->updatePlayData();
}

} // namespace

// The strings are the names by which these members are reached from outside; doShoot, for
// instance, starts ThrowBomb by name after a delay. Both spellings of setShoot lead to the same
// method.
void PlayerRManager::describe(engine::ClassBuilder<PlayerRManager>& c) {
  using S = PlayerRManager;
  c.field("gunObject", &S::gunObject)
      .field("playerController", &S::playerController)
      .field("normalMoveSpeed", &S::normalMoveSpeed)
      .field("squatMoveSpeed", &S::squatMoveSpeed)
      .field("shootPos", &S::shootPos)
      .field("layerMask", &S::layerMask)
      .field("stepD", &S::stepD)
      .field("bomb", &S::bomb)
      .method("InitPlayer", &S::initPlayerByName)
      .method("Jump", &S::Jump)
      .method("DoHide", &S::DoHide)
      .method("DoNoHide", &S::DoNoHide)
      .method("DoSniper", &S::DoSniper)
      .method("ReloadGun", &S::reloadGunByName)
      .method("shoot", &S::shoot)
      .method("DoKnifeShoot", &S::DoKnifeShoot)
      .method("ThrowBomb", &S::ThrowBomb)
      .method("ApplyDamage", &S::ApplyDamage)
      .method("setShoot", &S::setShootByName)
      .method("SetShoot", &S::setShootByName)
      .method("DoTmpNoSight", &S::DoTmpNoSight);
}

int PlayerRManager::currentGun() const {
  return player ? player->curSelectedGun : -1;
}

// Refreshes both cached pointers. doShoot and setShoot read weapon without refreshing it, so they
// act on the gun that the last call found, and it is null when there is no weapon manager.
WeaponR* PlayerRManager::currentWeapon() {
  weaponManager = GameR::weaponManager.get();
  weapon = weaponManager ? weaponManager->GetCurSelectWeapon() : nullptr;
  return weapon;
}

bool PlayerRManager::isJuji() const {
  const auto& list = WeaponManagerR::wpSniperIndex;
  return std::find(list.begin(), list.end(), currentGun()) != list.end();
}

bool PlayerRManager::isKnife() const {
  const auto& list = WeaponManagerR::wpKnifeIndex;
  return std::find(list.begin(), list.end(), currentGun()) != list.end();
}

// Works on its own copy of the shared fire effect, so moving, parenting and stopping it leave the
// resource's object as it was. Without that resource, shots show no flash.
void PlayerRManager::start() {
  weaponManager = GameR::weaponManager.get();
  effectsManager = GamePlayR::effectsManager;
  arm = GamePlayR::arm;
  engine::log::info("cur select gun:" + std::to_string(currentGun()));

  GameResR* res = GamePlayR::gameRes.get();
  engine::ParticleSystem* flash = res ? res->fireEffect.get() : nullptr;
  if (flash) {
    engine::GameObject* copy = engine::World::get().instantiate(*flash->gameObject());
    fireEffect = copy ? copy->get<engine::ParticleSystem>() : nullptr;
    if (engine::GameObject* at = shootPos.get(); copy && at) {
      copy->transform().setRotation(at->transform().rotation());
      copy->transform().setPosition(at->transform().position());
      copy->setParent(at);
    }
    if (engine::ParticleSystem* fx = fireEffect.get()) fx->stop();
  }
  engine::GameObject* gun = gunObject.get();
  engine::GameObject* holder = gun ? gun->parent() : nullptr;
  if (auto* cam = holder ? holder->get<engine::Camera>() : nullptr) cam->setFarClipPlane(kFarClip);
}

void PlayerRManager::update() {
  engine::CharacterController* cc = controller.get();
  if (GameR::gameState != GameState::GAMEPLAY || !cc) return;
  float dt = engine::Time::deltaTime();
  float now = engine::Time::time();
  if (bJump) {
    if (now - beginDoJump <= kJumpRiseTime)
      cc->move({0, kJumpRise * dt, 0});
    else if (now - beginDoJump > kJumpTime)
      bJump = false;
  }
  if (!cc->isGrounded()) cc->move({0, -kFall * dt, 0});
  movePlayer();
}

// The stick gives only a direction, made unit length, so pushing it further does not walk faster;
// the pace comes from moveSpeed. Standing still resets that speed to zero, so each walk
// accelerates from rest.
void PlayerRManager::movePlayer() {
  MoveR* move = GamePlayR::move.get();
  Joystick* stick = move ? move->leftJoystick.get() : nullptr;
  glm::vec2 input = stick ? stick->position : glm::vec2(0.0f);
  if (std::abs(input.x) < kDeadZone && std::abs(input.y) < kDeadZone) {
    if (player) player->moveSpeed = 0;
    huiFuMoveGuns();
    return;
  }
  moveGuns();
  speedUp();
  glm::vec3 dir = engine::mathf::normalizeSafe(glm::vec3(input.x, 0, input.y));
  engine::GameObject* body = playerController.get();
  glm::vec3 world = body ? body->transform().transformDirection(dir) : dir;
  float dt = engine::Time::deltaTime();
  float speed = player ? player->moveSpeed : 0;
  if (engine::CharacterController* cc = controller.get())
    cc->move(glm::vec3(world.x, 0, world.z) * dt * speed);
  if (!bSquat)
    if (GameSoundResPlayR* s = sounds()) s->footStep();
}

// Adds 10 per second towards the target of the current stance. A step may pass the target and is
// clamped on the next call: with a target of 6, a frame of 1/60 s takes 5.95 to about 6.12, and
// the next call sets 6.
void PlayerRManager::speedUp() {
  if (!player) return;
  float target = bSquat ? squatMoveSpeed : normalMoveSpeed;
  if (player->moveSpeed >= target)
    player->moveSpeed = target;
  else
    player->moveSpeed += kSpeedRise * engine::Time::deltaTime();
}

// The gun is shifted by the same d that is added to moveArmDistance, so the field holds the offset
// huiFuMoveGuns must take back. At stepD 0.04 and 1/60 s the step is about 0.00067; the cut needs
// a frame of over 0.4 s.
void PlayerRManager::moveGuns() {
  float d = engine::Time::deltaTime() * stepD;
  if (std::abs(d) > kSwayCut) d = d > 0 ? kSwayLimit : -kSwayLimit;
  moveArmDistance += d;
  if (engine::GameObject* gun = gunObject.get()) gun->transform().translate({0, 0, d});
  // Sets the sign by the side reached instead of flipping it, so several frames beyond a limit
  // cannot turn the gun outwards again.
  if (moveArmDistance >= kSwayLimit)
    stepD = -std::abs(stepD);
  else if (moveArmDistance <= 0)
    stepD = std::abs(stepD);
}

void PlayerRManager::huiFuMoveGuns() {
  if (moveArmDistance == 0) return;
  if (engine::GameObject* gun = gunObject.get())
    gun->transform().translate({0, 0, -moveArmDistance});
  moveArmDistance = 0;
}

void PlayerRManager::initPlayerByName() {
  engine::GameObject* body = playerController.get();
  InitPlayer(body ? body->transform().rotation() : glm::quat(1, 0, 0, 0));
}

void PlayerRManager::InitPlayer(glm::quat rotation) {
  engine::World& world = engine::World::get();
  engine::GameObject* body = playerController.get();
  if (body) body->transform().setRotation(rotation);
  engine::GameObject* ccObject = world.findWithTag("PlayerObj");
  controller = ccObject ? ccObject->get<engine::CharacterController>() : nullptr;
  if (!controller)
    engine::log::warning("PlayerRManager: no character controller on an object tagged "
                         "\"PlayerObj\"; the rig stays still");
  if (player) player->playerController = body;
  // Has to be measured with the body standing, because DoNoHide later uses this value as the
  // standing height above the controller.
  if (body && ccObject)
    ccHeight = body->transform().position().y - ccObject->transform().position().y;

  if (!sightObject) sightObject = world.findWithTag("Sight");
  if (engine::GameObject* sight = sightObject.get()) sight->setActive(false);
  if (!armObj) armObj = world.findWithTag("Arms");
  if (engine::GameObject* arms = armObj.get(); arms && !arms->activeSelf()) arms->setActive(true);

  currentWeapon();
  enableShoot = false;
  bSight = false;
  if (player) player->SetPlayerManager(this);

  // Sent after the arms are shown and the shot lock is set, so a receiver that answers with
  // setShoot(true) is not overwritten.
  engine::broadcast(*gameObject(), "draw");
  engine::broadcast(*gameObject(), "BoltpullSound", {}, true);
  updatePlayData();
}

void PlayerRManager::Jump() {
  if (bSquat || bJump) return;
  bJump = true;
  beginDoJump = engine::Time::time();
}

void PlayerRManager::DoHide() {
  if (engine::GameObject* body = playerController.get()) {
    glm::vec3 p = body->transform().position();
    body->transform().setPosition({p.x, p.y - kCrouchDrop, p.z});
  }
  if (player) player->moveSpeed = squatMoveSpeed;
  bSquat = true;
}

// Takes the standing height from the controller instead of adding kCrouchDrop back, so repeated
// crouches leave no error. With the controller at 1.0 and ccHeight 0.8 the body goes to 1.8.
void PlayerRManager::DoNoHide() {
  engine::GameObject* body = playerController.get();
  engine::CharacterController* cc = controller.get();
  if (body && cc) {
    glm::vec3 p = body->transform().position();
    body->transform().setPosition({p.x, cc->transform().position().y + ccHeight, p.z});
  }
  if (player) player->moveSpeed = normalMoveSpeed;
  bSquat = false;
}

void PlayerRManager::DoSniper() {
  if (GameSoundResPlayR* s = sounds()) s->SwitchShotSound();
  WeaponManagerR* weapons = GameR::weaponManager.get();
  if (!weapons || !weapons->isJujiCurSelectGun() || bTmpSight) return;
  bSight = !bSight;
  switchSightOrNo();
}

// Applies bSight but does not change it, so callers set the flag first. Raising the scope also
// unlocks shooting; lowering it leaves enableShoot as it was.
void PlayerRManager::switchSightOrNo() {
  engine::World& world = engine::World::get();
  engine::Camera* cam = engine::Camera::main();
  engine::GameObject* gun = gunObject.get();
  engine::GameObject* arms = armObj.get();
  engine::GameObject* sight = sightObject.get();
  if (bSight) {
    engine::GameObject* view = world.findByName("CameraSight");
    if (cam && view) cam->transform().setRotation(view->transform().rotation());
    if (cam) cam->setFieldOfView(GameR::fov);
    if (sight) sight->setActive(true);
    if (gun) gun->setActive(false);
    if (arms) arms->setActive(false);
    enableShoot = true;
  } else {
    engine::GameObject* view = world.findByName("CameraMain");
    if (cam && view) cam->transform().setRotation(view->transform().rotation());
    if (cam) cam->setFieldOfView(kScopeDownFov);
    if (sight) sight->setActive(false);
    if (gun) gun->setActive(true);
    if (arms) arms->setActive(true);
  }
}

void PlayerRManager::toastAndDryFire(const std::string& text) {
  if (GameSoundResPlayR* s = sounds()) s->DryFire();
  uiHelpers::toast(text);
}

void PlayerRManager::reloadGunByName(bool forced) {
  ReloadGun(forced);
}

// For shoot, true means fire nothing now, and false lets the shot through, as for a knife, a
// grenade in stock or a clip with rounds left. Unforced, only an empty clip starts a reload;
// forced, only a full one prevents it.
bool PlayerRManager::ReloadGun(bool forced) {
  if (isKnife()) return false;
  if (currentGun() == kBomb) {
    PropManagerR* props = GameR::propManager.get();
    PropR* grenades = props ? props->getCurSelectedGrenades() : nullptr;
    if (grenades && grenades->count > 0) return false;
    toastAndDryFire(GameStringR::noBombs);
    return true;
  }
  // A request during a running reload is taken as answered: that reload ends through
  // "setShoot", and a second one would refill twice.
  if (bReload) return true;
  WeaponR* w = currentWeapon();
  if (!w) return false;
  if (forced ? w->bullets == w->bulletsPerClip : w->bullets != 0) return false;
  if (w->clips <= 0) {
    toastAndDryFire(GameStringR::noBullets);
    return true;
  }
  // Within half a second of the last shot the request is swallowed and not kept: after a shot at
  // 10.0 a call at 10.3 does nothing, and one at 10.6 starts the reload.
  if (engine::Time::time() - beginShootTime < kReloadAfterShot) return true;
  DoTmpNoSight(true);
  bReload = true;
  engine::broadcast(*gameObject(), "reload");
  engine::broadcast(*gameObject(), "ClipSound");
  enableShoot = false;
  return true;
}

void PlayerRManager::setShoot(bool enable) {
  enableShoot = enable;
  if (bTmpSight) {
    bSight = true;
    switchSightOrNo();
    bTmpSight = false;
  }
  if (bReload) {
    // The clip is replaced whole and rounds left in it are lost: 12 of 30 with 3 clips becomes 30
    // of 30 with 2. ReloadGun has already checked that a clip remains.
    if (WeaponR* w = weapon) {
      w->setBullets(w->bulletsPerClip, false);
      w->setClips(w->clips - 1, false);
    }
    bReload = false;
    updatePlayData();
  }
}

// Lowers a raised scope and marks it in bTmpSight for setShoot to raise again. A scope that was
// already down is not marked and stays down, but the sniper gun is locked in both cases.
void PlayerRManager::DoTmpNoSight(bool /*reload*/) {
  if (!isJuji()) return;
  if (bSight) {
    bSight = false;
    switchSightOrNo();
    bTmpSight = true;
  }
  enableShoot = false;
}

// The reload check stands before the interval check, so a trigger pull on an empty clip goes to
// the reload. With an interval of 0.1 s and a shot at 5.00, a call at 5.05 is dropped and one at
// 5.12 fires.
void PlayerRManager::shoot() {
  if (!enableShoot) return;
  WeaponR* w = currentWeapon();
  if (ReloadGun(false)) return;
  float interval = w ? w->shootingInterval : 0;
  float now = engine::Time::time();
  if (now - beginShootTime < interval) return;
  beginShootTime = now;
  doShoot();
}

// Without a crosshair object the ray goes through the middle of the screen, pixel (960, 540) at
// 1920 by 1080. On false, origin and direction are left unset.
bool PlayerRManager::aimRay(glm::vec3& origin, glm::vec3& direction) const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  ArmR* crosshair = arm.get();
  glm::vec3 pixel = crosshair ? (bSight ? crosshair->armSightVec3 : crosshair->armVec3)
                              : glm::vec3(cam->pixelWidth() / 2.0f, cam->pixelHeight() / 2.0f, 0);
  engine::Ray ray = cam->screenPointToRay(pixel);
  origin = ray.origin;
  direction = ray.direction;
  return true;
}

// The message climbs from the struck object through its parents. Its argument says whether the
// head was hit; it is not an amount, unlike that of ApplyDamage in this class.
void PlayerRManager::hitGangster(engine::GameObject& hit, glm::vec3 point, bool head) {
  if (EffectsManagerR* fx = effectsManager.get()) fx->PlayBloodOutEffect(point);
  engine::sendUpwards(hit, "ApplyDamage", head);
  if (player) ++player->shoothited;
}

void PlayerRManager::doShoot() {
  engine::send(*gameObject(), "ShootSound");
  if (player) ++player->shootCount;
  WeaponR* w = weapon;
  if (w) --w->bullets;

  if (currentGun() == kBomb) {
    float now = engine::Time::time();
    if (now - PlayUI::gStartCoolTime <= PlayUI::gCoolTime) {
      uiHelpers::toast(GameStringR::gCooling);
      return;
    }
    // The cool-down starts only with a throw that goes ahead. The grenade leaves the stock now,
    // although it is thrown after kThrowDelay, and the lock holds back further shots meanwhile.
    PlayUI::gStartCoolTime = now;
    engine::invoke(*this, "ThrowBomb", kThrowDelay);
    enableShoot = false;
    PropManagerR* props = GameR::propManager.get();
    if (PropR* grenades = props ? props->getCurSelectedGrenades() : nullptr)
      grenades->setCount(grenades->count - 1, false);
    engine::broadcast(*gameObject(), "shoot1");
    return;
  }

  if (!bSight) {
    if (!shootPos) shootPos = engine::World::get().findByName("shootPos");
    if (engine::ParticleSystem* fx = fireEffect.get()) fx->play();
  }
  glm::vec3 origin, direction;
  if (aimRay(origin, direction)) {
    if (auto hit =
            engine::Physics::raycast(origin, direction, engine::Physics::kInfinity, layerMask)) {
      engine::GameObject* object = hit->gameObject.get();
      // Only the first object struck counts, so a wall in front shields a gangster. What is
      // neither gangster nor medkit gets the wall effect.
      if (object && (hit->tag == "GangsterHead" || hit->tag == "GangsterBody")) {
        hitGangster(*object, hit->point, hit->tag == "GangsterHead");
      } else if (object && hit->tag == "Medical") {
        if (QDT* qdt = QDT::qdt.get()) qdt->ShowAddBlood();
        if (player) player->blood = 100;
        if (GameSoundResPlayR* s = sounds()) s->DrinkMedkitSound();
        engine::World::get().destroy(object);
      } else if (EffectsManagerR* fx = effectsManager.get()) {
        fx->PlayHitWallEffect(hit->point);
      }
    }
  }
  // Each sniper shot lowers the scope and locks the trigger; other guns are unaffected. It comes
  // before the message, so the gun object is active again when "shoot1" is sent.
  DoTmpNoSight(false);
  if (engine::GameObject* gun = gunObject.get()) engine::send(*gun, "shoot1");
}

// The ray has no length limit; reach is tested afterwards, on the distance between this object and
// the struck object's position, not the hit point. At 1.5 units the stab lands, at 2.5 only the
// empty sound plays.
void PlayerRManager::DoKnifeShoot() {
  glm::vec3 origin, direction;
  bool stabbed = false;
  if (aimRay(origin, direction)) {
    auto hit = engine::Physics::raycast(origin, direction, engine::Physics::kInfinity, layerMask);
    engine::GameObject* object = hit ? hit->gameObject.get() : nullptr;
    if (object && (hit->tag == "GangsterHead" || hit->tag == "GangsterBody") &&
        ToolsR::Distance2Pos(object->transform().position(), transform().position()) <=
            kKnifeReach) {
      hitGangster(*object, hit->point, hit->tag == "GangsterHead");
      engine::send(*gameObject(), "ShootSound");
      stabbed = true;
    }
  }
  if (!stabbed) engine::send(*gameObject(), "ShootEmptySound");
  DoTmpNoSight(false);
  if (engine::GameObject* gun = gunObject.get()) engine::send(*gun, "shoot1");
}

// Runs a second after the throw was requested, so the grenade follows the body's facing at that
// later moment. Without a template or shootPos nothing is thrown.
void PlayerRManager::ThrowBomb() {
  engine::GameObject* at = shootPos.get();
  if (!bomb || !at) return;
  engine::GameObject* thrown =
      engine::World::get().instantiate(bomb, at->transform().position(), glm::quat(1, 0, 0, 0));
  engine::GameObject* body = playerController.get();
  glm::vec3 forward = body ? body->transform().forward() : transform().forward();
  if (auto* rb = thrown ? thrown->get<engine::Rigidbody>() : nullptr)
    rb->addForce(forward * kThrowForce);
  engine::log::info("PlayerRManager: grenade thrown");
}

// Damage outside gameplay is ignored. Health is held at 0: with 30 left, a hit of 45 gives -15,
// which becomes 0 and ends the game as lost.
void PlayerRManager::ApplyDamage(float amount) {
  if (GameR::gameState != GameState::GAMEPLAY || !player) return;
  player->blood -= amount;
  if (player->blood <= 0) {
    player->blood = 0;
    if (GameManagerR* manager = GameR::gameManager.get()) {
      manager->bGameOver = true;
      manager->bWin = false;
    }
    if (OverUI* over = OverUI::overUIScript.get()) over->ShowGameOver(0);
  }
  updatePlayData();
}
