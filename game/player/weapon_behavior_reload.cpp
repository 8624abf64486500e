/*
 * Keeps the magazine and the spare count in step with the gun's record and runs the reload as a
 * timed routine. loadRecord has to find the record first, because the setters change only the
 * local counters until `weapon` is set. From then on reloadStep decides when a reload starts or is
 * cut off, while the routine plays the clips, waits and moves the bullets. Both share the
 * `reloading` flag on the player's Ironsights, so code that stops the routine must clear the flag
 * too.
 */
#include "game/player/weapon_behavior.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation.h"
#include "engine/animation/animation_state.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/player/fps_player.h"
#include "game/player/fps_rigid_body_walker.h"
#include "game/player/ironsights.h"
#include "game/player/player_weapons.h"
#include "game/player/weapon_audio.h"
#include "game/player/weapon_parts.h"
#include "game/state/game_r.h"
#include "game/state/guns.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "ui/ingame/fire_btn_click.h"
#include "ui/ingame/play_ui.h"

// The magazine, the spare magazines and the reload of a weapon.

namespace {

using weaponParts::cameraAnimation;
using weaponParts::on;
using weaponParts::playClip;

} // namespace

WeaponAudio* WeaponBehavior::audioSequences() {
  // A failed lookup is not remembered: the next call searches again, and callers have to handle
  // null.
  if (!weaponAudio) weaponAudio = gameObject()->get<WeaponAudio>();
  return weaponAudio.get();
}

void WeaponBehavior::becomeReady() {
  if (unarmed) return;
  auto* weapons = on<PlayerWeapons>(weaponObj);
  // Without a switch, or in the first 2 s of a level, only the draw sound plays. A switch also
  // ends a running reload; the flag is cleared by hand because the stopped routine no longer
  // reaches its own reset.
  if (engine::Time::timeSinceLevelLoad() > 2.0f && weapons && weapons->switching) {
    engine::stop(*this, "Reload");
    if (auto* sights = on<Ironsights>(playerObj)) sights->reloading = false;
    if (WeaponAudio* audio = audioSequences()) audio->Ready();
    // reloadStep counts readyTime from here before it reloads an empty magazine by itself.
    startTime = engine::Time::time() - engine::Time::deltaTime();
    if (auto* anim = on<engine::Animation>(weaponMesh); anim && anim->state("Ready")) {
      anim->state("Ready")->setSpeed(readyAnimSpeed);
      anim->crossFade("Ready", 0.35f);
    }
  } else if (WeaponAudio* audio = audioSequences()) {
    audio->Ready();
  }
}

void WeaponBehavior::loadRecord() {
  // The gun's own record, never the one of whatever gun is selected now.
  if (unarmed || gunIndex < 0 || !GameR::weaponManager) return;
  weapon = GameR::weaponManager->GetWeapon(gunIndex);
  if (!weapon) return;
  // Giving both the same size makes shellByShell() false, so a record with a magazine size leads
  // to the single-step reload.
  if (weapon->bulletsPerClip > 0) bulletsPerClip = bulletsToReload = weapon->bulletsPerClip;
  // A gun whose magazine was emptied comes back with a full one.
  setBulletsLeft(weapon->bullets > 0 ? weapon->bullets : bulletsPerClip);
  ammo = weapon->clips;
  if (weapon->FRATES > 0) fireRate = weapon->FRATES;
  if (weapon->RELOAD > 0) reloadTime = weapon->RELOAD;
}

void WeaponBehavior::SetAmmo() {
  // Runs opposite to setAmmo: here the record wins and the local count is replaced.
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
  // This gun refills at once, with no wait, reload clip or `reloading` flag, and it does so ahead
  // of the 2 s level-start check below.
  if (gunIndex == static_cast<int>(GUNS::BOMB)) {
    if (ui && ui->bSight) {
      // A pending HideWp would enter the scope again in the middle of the reload, so it is
      // cancelled before the scope is left.
      engine::World::get().cancelInvoke(*this, "HideWp");
      ui->ShowWp();
    }
    setAmmo(ammo - 1);
    setBulletsLeft(bulletsPerClip);
    co_return;
  }
  if (engine::Time::timeSinceLevelLoad() < 2.0f) co_return;
  engine::World::get().cancelInvoke(*this, "HideWp");
  if (ui) ui->ShowWp();
  auto* walker = on<FPSRigidBodyWalker>(playerObj);
  if (walker) {
    horizontal = walker->inputX;
    vertical = walker->inputY;
    // Running counts here only above 0.75 on an axis, while reloadStep breaks off a reload on any
    // movement during a sprint. Giving up at this point costs no ammunition.
    bool runningAway = walker->sprintActive && !walker->cancelSprint &&
                       (std::fabs(walker->inputX) > 0.75f || std::fabs(walker->inputY) > 0.75f);
    if (runningAway || (walker->climbing && walker->lowerGunForClimb)) co_return;
  }
  if (ammo < 1) co_return;
  if (auto* fps = on<FPSPlayer>(playerObj)) fps->zoomed = false;
  if (WeaponAudio* audio = audioSequences()) audio->Reload();
  const char* cameraClip = PistolSprintAnim                           ? "CameraReloadPistol"
                           : (weaponNumber == 5 || weaponNumber == 6) ? "CameraReloadAK47"
                                                                      : "CameraReloadMP5";
  playClip(cameraAnimation(), cameraClip, 1.0f, 0.35f);
  auto* sights = on<Ironsights>(playerObj);
  if (shellByShell()) {
    // A magazine that takes several reload steps fills `bulletsToReload` bullets per step.
    auto* anim = on<engine::Animation>(weaponMesh);
    if (sights) sights->reloading = true;
    bulletsReloaded = 0;
    // The routine can be stopped during the wait, so each step stores its bullets before the next
    // begins and a cut-off reload keeps the finished steps.
    while (bulletsLeft < bulletsPerClip) {
      reloadStartTime = engine::Time::time();
      playClip(anim, "Reload", shellRldAnimSpeed, 0.35f);
      playOnSecondSource(reloadSnd, 1.0f);
      co_await engine::wait::seconds(reloadTime);
      // One spare magazine feeds the whole reload; it is taken when the first bullets go in,
      // so a reload cut off before that costs nothing.
      if (bulletsReloaded == 0) setAmmo(ammo - 1);
      // The last step is cut to the room left. With a magazine of 8, steps of 3 and 1 bullet left,
      // the count goes 1, 4, 7, 8, and one spare magazine is used.
      int added = std::min(bulletsToReload, bulletsPerClip - bulletsLeft);
      setBulletsLeft(bulletsLeft + added);
      bulletsReloaded += added;
      reloadEndTime = engine::Time::time();
    }
    bulletsNeeded = 0;
    if (sights) sights->reloading = false;
    // Closing the action: the gun does not fire or aim until its last phase has played.
    playClip(anim, "Neutral", 1.0f, 0.35f);
    playOnSecondSource(reloadLastSnd, 1.0f);
    // reloadStep derives lastReload from this time, so the closing phase lasts reloadLastTime
    // although the routine has already ended.
    reloadLastStartTime = engine::Time::time();
    co_return;
  }
  playClip(on<engine::Animation>(weaponMesh), "Reload", reloadAnimSpeed, 0.35f);
  if (sights) sights->reloading = true;
  reloadStartTime = engine::Time::time();
  co_await engine::wait::seconds(reloadTime);
  // Has to be taken before the refill, which would make it 0. Bullets still in the magazine are
  // not credited: 12 of 30 left gives 18 needed, and a whole spare is spent.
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
  // Holding fire or the closing phase protects a reload from sprinting, but not from a climb that
  // lowers the gun.
  bool interrupted =
      walker && ((walker->sprintActive && !fireHeld() && !lastReload && !walker->cancelSprint &&
                  (walker->inputX != 0 || walker->inputY != 0)) ||
                 (walker->climbing && walker->lowerGunForClimb));
  if (interrupted) {
    // Returning even when nothing is being reloaded also keeps a new reload from starting while
    // the player sprints or climbs.
    if (!reloadInProgress()) return;
    if (auto* sights = on<Ironsights>(playerObj)) sights->reloading = false;
    engine::stop(*this, "Reload");
    if (engine::Animation* camAnim = cameraAnimation())
      for (const char* clip : {"CameraReloadMP5", "CameraReloadAK47", "CameraReloadPistol",
                               "CameraReloadSingle", "CameraSwitch"})
        if (engine::AnimationState* state = camAnim->state(clip)) state->setNormalizedTime(1.0f);
    if (shellByShell()) {
      // A single-step reload keeps the bullets already in and takes nothing more.
      return;
    }
    // Past the halfway point the reload counts as done: with 1.75 s that is after 0.875 s.
    // sprintReloadState allows this once until it is cleared; otherwise the reload is undone and
    // costs nothing.
    if (now - reloadStartTime > reloadTime * 0.5f && !sprintReloadState) {
      bulletsNeeded = bulletsPerClip - bulletsLeft;
      setAmmo(ammo - 1);
      setBulletsLeft(bulletsPerClip);
      sprintReloadState = true;
    } else {
      if (engine::GameObject* holder = weaponObj.get()) {
        auto sources = holder->getAll<engine::AudioSource>();
        if (sources.size() > 1) sources[1]->setClip(nullptr);
      }
      if (auto* anim = on<engine::Animation>(weaponMesh); anim && anim->state("Reload")) {
        // The negative speed plays the clip backwards, half as fast again: 1.15 becomes -1.725.
        anim->state("Reload")->setSpeed(reloadAnimSpeed * -1.5f);
        anim->crossFade("Reload", 0.35f);
      }
    }
    return;
  }
  bool switching = weapons && weapons->switching;
  // An empty magazine reloads without the button, once the shot interval and the ready time have
  // passed. The return means bReload is not read in this state.
  if (bulletsLeft <= 0) {
    if (now > shootStartTime + fireRate && canShoot && ammo >= 1 && !reloadInProgress() &&
        !switching && now > startTime + readyTime)
      startReload();
    return;
  }
  PlayUI* ui = PlayUI::playUIScript.get();
  if (ui && ui->bReload && !reloadInProgress() && ammo >= 1 && bulletsLeft < bulletsPerClip &&
      now > shootStartTime + fireRate && !fireHeld()) {
    // Cleared only when a reload really starts, so this method leaves a press standing while fire
    // is held or the shot interval runs.
    ui->bReload = false;
    startReload();
  }
}

void WeaponBehavior::setBulletsLeft(int value) {
  bulletsLeft = value;
  // Kept in memory only: the stored setters of the record decide when it is written.
  if (weapon) weapon->bullets = value;
}
