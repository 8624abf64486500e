#include "game/player/weapon_behavior.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/core/random.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/player/camera_kick.h"
#include "game/player/fps_player.h"
#include "game/player/fps_rigid_body_walker.h"
#include "game/player/ironsights.h"
#include "game/player/player_r_manager.h"
#include "game/player/player_weapons.h"
#include "game/player/smooth_mouse_look.h"
#include "game/state/game_r.h"
#include "game/state/guns.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "ui/ingame/fire_btn_click.h"
#include "ui/ingame/play_ui.h"

namespace {
const bool kRegistered = engine::registerComponent<WeaponBehavior>("WeaponBehavior");

PlayerR* player() {
  return PlayerRManager::player.get();
}

template <class T> T* on(const engine::Ref<engine::GameObject>& ref) {
  engine::GameObject* o = ref.get();
  return o ? o->get<T>() : nullptr;
}
} // namespace

void WeaponBehavior::describe(engine::ClassBuilder<WeaponBehavior>& c) {
  c.field("weaponMesh", &WeaponBehavior::weaponMesh)
      .field("haveWeapon", &WeaponBehavior::haveWeapon)
      .field("addsToTotalWeaps", &WeaponBehavior::addsToTotalWeaps)
      .field("droppable", &WeaponBehavior::droppable)
      .field("dropWillDupe", &WeaponBehavior::dropWillDupe)
      .field("unarmed", &WeaponBehavior::unarmed)
      .field("meleeSwingDelay", &WeaponBehavior::meleeSwingDelay)
      .field("canZoom", &WeaponBehavior::canZoom)
      .field("zoomFOV", &WeaponBehavior::zoomFOV)
      .field("PistolSprintAnim", &WeaponBehavior::PistolSprintAnim)
      .field("projectileCount", &WeaponBehavior::projectileCount)
      .field("fireModeSelectable", &WeaponBehavior::fireModeSelectable)
      .field("semiAuto", &WeaponBehavior::semiAuto)
      .field("fireableUnderwater", &WeaponBehavior::fireableUnderwater)
      .field("range", &WeaponBehavior::range)
      .field("fireRate", &WeaponBehavior::fireRate)
      .field("fireAnimSpeed", &WeaponBehavior::fireAnimSpeed)
      .field("force", &WeaponBehavior::force)
      .field("bulletMask", &WeaponBehavior::bulletMask)
      .field("readyTime", &WeaponBehavior::readyTime)
      .field("kickUp", &WeaponBehavior::kickUp)
      .field("kickSide", &WeaponBehavior::kickSide)
      .field("useViewClimb", &WeaponBehavior::useViewClimb)
      .field("viewClimbUp", &WeaponBehavior::viewClimbUp)
      .field("viewClimbSide", &WeaponBehavior::viewClimbSide)
      .field("viewClimbRight", &WeaponBehavior::viewClimbRight)
      .field("useRecoilIncrease", &WeaponBehavior::useRecoilIncrease)
      .field("shotsBeforeRecoil", &WeaponBehavior::shotsBeforeRecoil)
      .field("viewKickIncrease", &WeaponBehavior::viewKickIncrease)
      .field("bulletsPerClip", &WeaponBehavior::bulletsPerClip)
      .field("bulletsLeft", &WeaponBehavior::bulletsLeft)
      .field("ammo", &WeaponBehavior::ammo)
      .field("maxAmmo", &WeaponBehavior::maxAmmo)
      .field("reloadTime", &WeaponBehavior::reloadTime)
      .field("reloadAnimSpeed", &WeaponBehavior::reloadAnimSpeed)
      .field("readyAnimSpeed", &WeaponBehavior::readyAnimSpeed)
      .field("fireSnd", &WeaponBehavior::fireSnd)
      .field("noammoSnd", &WeaponBehavior::noammoSnd)
      .method("Fire", &WeaponBehavior::Fire)
      .method("WeaponKick", &WeaponBehavior::WeaponKick)
      .method("SetAmmo", &WeaponBehavior::SetAmmo);
}

void WeaponBehavior::awake() {
  if (engine::Camera* cam = engine::Camera::main())
    if (auto* kick = cam->gameObject()->get<CameraKick>()) {
      weaponObj = kick->weaponObj;
      playerObj = kick->playerObj;
    }
}

void WeaponBehavior::onEnable() {
  loadRecord();
}

void WeaponBehavior::loadRecord() {
  // The gun's own record, never the one of whatever gun is selected now.
  if (unarmed || gunIndex < 0 || !GameR::weaponManager) return;
  weapon = GameR::weaponManager->GetWeapon(gunIndex);
  if (!weapon) return;
  if (weapon->bulletsPerClip > 0) bulletsPerClip = bulletsToReload = weapon->bulletsPerClip;
  // A gun whose magazine was emptied comes back with a full one.
  setBulletsLeft(weapon->bullets > 0 ? weapon->bullets : bulletsPerClip);
  ammo = weapon->clips;
  if (weapon->FRATES > 0) fireRate = weapon->FRATES;
  if (weapon->RELOAD > 0) reloadTime = weapon->RELOAD;
  auto* weapons = on<PlayerWeapons>(weaponObj);
  if (engine::Time::timeSinceLevelLoad() > 2.0f && weapons && weapons->switching) {
    engine::stop(*this, "Reload");
    if (auto* sights = on<Ironsights>(playerObj)) sights->reloading = false;
    startTime = engine::Time::time() - engine::Time::deltaTime();
    if (auto* anim = on<engine::Animation>(weaponMesh); anim && anim->state("Ready")) {
      anim->state("Ready")->setSpeed(readyAnimSpeed);
      anim->crossFade("Ready", 0.35f);
    }
  }
}

void WeaponBehavior::SetAmmo() {
  if (weapon) ammo = weapon->clips;
}

void WeaponBehavior::setAmmo(int value) {
  ammo = value;
  if (weapon) weapon->clips = value;
}

bool WeaponBehavior::reloadInProgress() const {
  auto* sights = on<Ironsights>(playerObj);
  return sights && sights->reloading;
}

void WeaponBehavior::startReload() {
  engine::start(*this, "Reload", reloadSteps());
}

engine::Routine WeaponBehavior::reloadSteps() {
  PlayUI* ui = PlayUI::playUIScript.get();
  if (gunIndex == static_cast<int>(GUNS::BOMB)) {
    if (ui && ui->bSight) {
      engine::World::get().cancelInvoke(*this, "HideWp");
      ui->ShowWp();
    }
    setAmmo(ammo - 1);
    setBulletsLeft(bulletsPerClip);
    co_return;
  }
  if (engine::Time::timeSinceLevelLoad() < 2.0f) co_return;
  engine::World::get().cancelInvoke(*this, "HideWp");
  if (ui && ui->bSight) ui->ShowWp();
  auto* walker = on<FPSRigidBodyWalker>(playerObj);
  if (walker) {
    horizontal = walker->inputX;
    vertical = walker->inputY;
    bool runningAway = walker->sprintActive && !walker->cancelSprint &&
                       (std::fabs(walker->inputX) > 0.75f || std::fabs(walker->inputY) > 0.75f);
    if (runningAway || (walker->climbing && walker->lowerGunForClimb)) co_return;
  }
  if (ammo < 1) co_return;
  if (auto* fps = on<FPSPlayer>(playerObj)) fps->zoomed = false;
  if (engine::Camera* cam = engine::Camera::main()) {
    const char* clip = PistolSprintAnim ? "CameraReloadPistol" : "CameraReloadMP5";
    if (auto* anim = cam->gameObject()->get<engine::Animation>(); anim && anim->state(clip)) {
      anim->rewind(clip);
      anim->state(clip)->setSpeed(1);
      anim->crossFade(clip, 0.35f);
    }
  }
  if (auto* anim = on<engine::Animation>(weaponMesh); anim && anim->state("Reload")) {
    anim->rewind("Reload");
    anim->state("Reload")->setSpeed(reloadAnimSpeed);
    anim->crossFade("Reload", 0.35f);
  }
  auto* sights = on<Ironsights>(playerObj);
  if (sights) sights->reloading = true;
  reloadStartTime = engine::Time::time();
  co_await engine::wait::seconds(reloadTime);
  bulletsNeeded = bulletsPerClip - bulletsLeft;
  if (sights) sights->reloading = false;
  setAmmo(ammo - 1);
  setBulletsLeft(bulletsPerClip);
}

void WeaponBehavior::reloadStep(float now) {
  // No last-bullet phase has started before the first shell-by-shell step; without the guard
  // the first seconds of every level would count as one and block use and firing.
  lastReload = reloadLastStartTime > 0 && now < reloadLastStartTime + reloadLastTime;
  auto* walker = on<FPSRigidBodyWalker>(playerObj);
  auto* weapons = on<PlayerWeapons>(weaponObj);
  bool interrupted =
      walker && ((walker->sprintActive && !fireHeld() && !lastReload && !walker->cancelSprint &&
                  (walker->inputX != 0 || walker->inputY != 0)) ||
                 (walker->climbing && walker->lowerGunForClimb));
  if (interrupted) {
    if (!reloadInProgress()) return;
    if (auto* sights = on<Ironsights>(playerObj)) sights->reloading = false;
    engine::stop(*this, "Reload");
    if (now - reloadStartTime > reloadTime * 0.5f && !sprintReloadState) {
      bulletsNeeded = bulletsPerClip - bulletsLeft;
      setAmmo(ammo - 1);
      setBulletsLeft(bulletsPerClip);
      sprintReloadState = true;
    } else if (auto* anim = on<engine::Animation>(weaponMesh); anim && anim->state("Reload")) {
      anim->state("Reload")->setSpeed(reloadAnimSpeed * -1.5f);
      anim->crossFade("Reload", 0.35f);
    }
    return;
  }
  bool switching = weapons && weapons->switching;
  if (bulletsLeft <= 0) {
    if (now > shootStartTime + fireRate && canShoot && ammo >= 1 && !reloadInProgress() &&
        !switching && now > startTime + readyTime)
      startReload();
    return;
  }
  PlayUI* ui = PlayUI::playUIScript.get();
  if (ui && ui->bReload && !reloadInProgress() && ammo >= 1 && bulletsLeft < bulletsPerClip &&
      now > shootStartTime + fireRate && !fireHeld()) {
    ui->bReload = false;
    startReload();
  }
}

void WeaponBehavior::start() {
  if (unarmed) return;
  setBulletsLeft(melee() ? bulletsPerClip : std::clamp(bulletsLeft, 0, bulletsPerClip));
  setAmmo(std::clamp(ammo, 0, maxAmmo));
  shootStartTime = -1;
  if (unarmed || melee()) canZoom = false;
}

bool WeaponBehavior::fireHeld() const {
  return FireBtnClick::bPressedFireBtn;
}

void WeaponBehavior::setBulletsLeft(int value) {
  bulletsLeft = value;
  // Kept in memory only: the stored setters of the record decide when it is written.
  if (weapon) weapon->bullets = value;
}

void WeaponBehavior::update() {
  if (engine::Time::timeScale() == 0 || unarmed) return;
  if (player() && player()->blood <= 0) return;
  if (!fireHeld() || waterFireState) {
    semiState = false;
  } else if (!semiAuto) {
    Fire();
  } else if (!semiState) {
    Fire();
    semiState = true;
  }
  if (engine::Time::time() < shootStartTime + fireRate) shooting = false;
}

void WeaponBehavior::Fire() {
  const float now = engine::Time::time();
  if (bulletsLeft < 1) return;
  if (semiAuto && semiState) return;
  if (lastReload) return;
  if (now < shootStartTime + fireRate) return;
  auto* walker = on<FPSRigidBodyWalker>(playerObj);
  if (walker && walker->holdingBreath && !fireableUnderwater) {
    if (cantFireState) {
      if (noammoSnd)
        if (auto* holder = weaponObj.get()) {
          auto sources = holder->getAll<engine::AudioSource>();
          if (sources.size() > 1) sources[1]->playOneShot(noammoSnd, 1.0f);
        }
      cantFireState = false;
      waterFireState = true;
    }
    return;
  }
  auto* sights = on<Ironsights>(playerObj);
  if (sights && sights->reloading) return;
  auto* weapons = on<PlayerWeapons>(weaponObj);
  if (!canShoot || (weapons && weapons->switching)) return;
  recoveryTimeAmt = PistolSprintAnim ? 0.3f : 0.6f;
  if (!(now > recoveryTime + recoveryTimeAmt)) return;
  if (!(now > startTime + readyTime)) return;

  engine::start(*this, "FireOneShot", fireOneShot());
  engine::stop(*this, "Reload");
  if (sights) sights->reloading = false;
  if (gunIndex != static_cast<int>(GUNS::BOMB)) ++bulletsJustFired;
  // TODO: muzzle flash, shells and the holder's second audio source come with the effects.
  shootStartTime = now - engine::Time::deltaTime() / 20.0f;
  shooting = true;
  if (PlayerR* p = player()) ++p->shootCount;
}

engine::Routine WeaponBehavior::fireOneShot() {
  if (PlayUI* ui = PlayUI::playUIScript.get(); ui && ui->bSight) {
    // TODO: PlayUI::ShowWpFromSniper once the HUD has it.
  }
  if (!canShoot) co_return;
  if (fireSnd)
    if (auto* holder = weaponObj.get()) {
      auto sources = holder->getAll<engine::AudioSource>();
      if (!sources.empty()) {
        float scale = engine::Time::timeScale();
        sources[0]->setPitch(engine::sharedRandom().range(0.96f * scale, scale));
        sources[0]->playOneShot(fireSnd, 0.9f / std::max(sources[0]->volume(), 0.001f));
      }
    }
  engine::Camera* cam = engine::Camera::main();
  glm::vec3 origin = cam ? cam->transform().position() : glm::vec3(0.0f);
  for (int i = 0; i < std::max(projectileCount, 1); ++i) {
    glm::vec3 d = SprayDirection();
    std::optional<engine::RaycastHit> hit;
    if (melee()) {
      auto* capsule = on<engine::CapsuleCollider>(playerObj);
      float radius = capsule ? capsule->radius() / 3.0f : 0.11f;
      hit = engine::Physics::sphereCast(origin, radius, d, range * 1.5f, bulletMask);
      if (!hit) hit = engine::Physics::raycast(origin, d, range, bulletMask);
    } else {
      hit = engine::Physics::raycast(origin, d, range, bulletMask);
    }
    if (hit) HitObject(*hit, d);
    // TODO: a miss with the rocket launcher launches the rocket 100 m along the shot.
  }
  if (melee()) {
    swingSide = !swingSide;
    co_await engine::wait::seconds(meleeSwingDelay);
    co_await engine::wait::nextFrame();
    co_return;
  }
  if (auto* anim = on<engine::Animation>(weaponMesh); anim && anim->state("Fire")) {
    anim->rewind("Fire");
    anim->state("Fire")->setSpeed(gunIndex == static_cast<int>(GUNS::BOMB) ? 1.7f : fireAnimSpeed);
    anim->crossFade("Fire", 0.35f);
  }
  WeaponKick();
  setBulletsLeft(bulletsLeft - 1);
  co_await engine::wait::nextFrame();
}

void WeaponBehavior::HitObject(const engine::RaycastHit& hit, glm::vec3 direction) {
  if (gunIndex == static_cast<int>(GUNS::BOMB)) return;
  if (gunIndex == static_cast<int>(GUNS::RPG)) {
    // TODO: the rocket, aimed 100 m along the shot.
    return;
  }
  if (engine::Rigidbody* body = hit.rigidbody.get()) {
    float step = std::max(engine::Time::fixedDeltaTime(), 1e-4f);
    body->addForceAtPosition(direction * static_cast<float>(force) / (step * 100.0f), hit.point);
  }
  engine::GameObject* target = hit.gameObject.get();
  if (!target) return;
  if (hit.bodyTag == "GangsterHead") {
    engine::World::get().sendUpwards(*target, "ApplyDamage", true);
  } else if (hit.tag == "Medical") {
    // TODO: the HUD's heal message and the medkit sound.
    if (PlayerR* p = player()) p->blood = 100;
    engine::World::get().destroy(target);
  } else if (hit.bodyTag == "GangsterBody") {
    engine::World::get().sendUpwards(*target, "ApplyDamage", false);
  }
  // TODO: tracers, marks and impact effects.
}

glm::vec3 WeaponBehavior::SprayDirection() const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return {0, 0, 1};
  glm::vec2 centre(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
  return glm::normalize(cam->screenPointToRay(centre).direction);
}

void WeaponBehavior::WeaponKick() {
  auto* fps = on<FPSPlayer>(playerObj);
  auto* walker = on<FPSRigidBodyWalker>(playerObj);
  if (fps && fps->zoomed && !melee()) {
    kickUpAmt = kickUp;
    kickSideAmt = kickSide;
  } else {
    bool crouchMoving = walker && walker->crouched && (horizontal != 0 || vertical != 0);
    float factor = crouchMoving ? 2.75f : 1.75f;
    kickUpAmt = kickUp * factor;
    kickSideAmt = kickSide * factor;
  }
  float side = engine::sharedRandom().range(-2.0f * kickSideAmt, 2.0f * kickSideAmt);
  float up = engine::sharedRandom().range(1.5f * kickUpAmt, 2.0f * kickUpAmt);
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Transform& camTransform = cam->transform();
  glm::vec3 e = camTransform.localEulerAngles();
  kickRotation = glm::quat(glm::radians(glm::vec3(e.x - up, e.y - side, e.z)));
  if (useViewClimb)
    if (engine::Transform* holder = camTransform.parent())
      if (auto* look = holder->gameObject().get<SmoothMouseLook>()) {
        float climbSide = side * 0.25f * viewClimbSide + viewClimbRight;
        if (!useRecoilIncrease) {
          if (viewClimbUp > 0) look->recoilY += up * 0.125f * viewClimbUp;
          if (viewClimbSide > 0 || viewClimbRight > 0) look->recoilX += climbSide;
        } else {
          int n = bulletsJustFired - shotsBeforeRecoil;
          float a = n > 0 ? std::pow(static_cast<float>(n + 1), 1.2f / viewKickIncrease) : 1.2f;
          look->recoilY += a / 6.0f * up * 0.125f * viewClimbUp;
          look->recoilX += a * 0.5f * climbSide;
        }
      }
  camTransform.setLocalRotation(glm::slerp(transform().localRotation(), kickRotation, 0.1f));
}

void WeaponBehavior::bringGunUp(float now) {
  if (!sprintState) {
    recoveryTime = now;
    sprintState = true;
  }
  canShoot = true;
}

void WeaponBehavior::gunUpOrDown(float now) {
  auto* walker = on<FPSRigidBodyWalker>(playerObj);
  auto* sights = on<Ironsights>(playerObj);
  auto* fps = on<FPSPlayer>(playerObj);
  if (!walker) {
    bringGunUp(now);
    return;
  }
  if (walker->climbing) {
    if (walker->lowerGunForClimb) {
      if (sights) sights->climbMove = melee() ? -1.4f : -0.4f;
      canShoot = false;
      sprintState = false;
    } else {
      bringGunUp(now);
    }
    return;
  }
  if (sights) sights->climbMove = 0;
  bool aiming = fps && fps->zoomed && !melee();
  bool up = !walker->sprintActive || walker->crouched || aiming ||
            (horizontal != 0 && std::fabs(vertical) < 1) || walker->cancelSprint ||
            (walker->jumping && !walker->grounded) || walker->fallingDistance > 0.75f || fireHeld();
  if (up) {
    bringGunUp(now);
    sprintReloadState = false;
  } else if (std::fabs(walker->inputY) > 0.1f) {
    sprintState = false;
    canShoot = !(sights && sights->reloading) && aiming;
  } else {
    bringGunUp(now);
  }
}

void WeaponBehavior::fixedUpdate() {
  if (engine::Time::timeScale() == 0 || engine::Time::fixedDeltaTime() == 0 || unarmed) return;
  const float now = engine::Time::time();
  auto* walker = on<FPSRigidBodyWalker>(playerObj);
  if (walker) {
    horizontal = walker->inputX;
    vertical = walker->inputY;
  }
  if (player() && player()->blood < 1) return;
  reloadStep(now);
  gunUpOrDown(now);
  if (!fireHeld()) {
    cantFireState = true;
    waterFireState = false;
  } else if (cantFireState && canShoot && bulletsLeft <= 0 && ammo <= 0) {
    if (noammoSnd)
      if (auto* holder = weaponObj.get()) {
        auto sources = holder->getAll<engine::AudioSource>();
        if (sources.size() > 1) sources[1]->playOneShot(noammoSnd, 1.0f);
      }
    shooting = false;
    cantFireState = false;
  }
  if (now > shootStartTime + 0.25f) bulletsJustFired = 0;
}
