/*
 * Plays the model's clips on request and strings the longer actions together with delayed calls by
 * method name. Requests and the rig meet in bShoot: a request clears it, update() waits until no
 * clip is playing, then sets it and reports "setShoot" upwards once. draw(), reload() and shoot1()
 * look up the selected gun at the moment of the call, so the grenade and the shell-by-shell gun
 * take their own paths from there.
 */
#include "game/player/weapon_anim_r.h"

#include "engine/animation/animation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/messages.h"
#include "engine/scene/timed_calls.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_r.h"
#include "game/state/guns.h"
#include "game/state/player_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"

namespace {

constexpr int kBomb = static_cast<int>(GUNS::BOMB);
// The gun whose reload goes shell by shell.
constexpr int kShellReloadGun = static_cast<int>(GUNS::AWP);

int currentGun() {
  PlayerR* p = PlayerRManager::player.get();
  return p ? p->curSelectedGun : -1;
}

} // namespace

// The delayed calls in reload(), PullinBomb() and throwBomb() use these same names as strings, so
// a rename has to be made in both places.
void WeaponAnimR::describe(engine::ClassBuilder<WeaponAnimR>& c) {
  using S = WeaponAnimR;
  c.field("bShoot", &S::bShoot)
      .method("draw", &S::draw)
      .method("reload", &S::reload)
      .method("shoot1", &S::shoot1)
      .method("PullinBomb", &S::PullinBomb)
      .method("throwBomb", &S::throwBomb)
      .method("DeployBomb", &S::DeployBomb)
      .method("m3Insert", &S::m3Insert)
      .method("m3draw", &S::m3draw)
      .method("shootFast", &S::shootFast)
      .method("idle", &S::idle)
      .method("shoot1Loop", &S::shoot1Loop)
      .method("shootEmpty", &S::shootEmpty)
      .method("BoltpullSound", &S::BoltpullSound);
}

engine::Animation* WeaponAnimR::animation() const {
  return gameObject()->get<engine::Animation>();
}

void WeaponAnimR::awake() {
  if (engine::Animation* a = animation()) a->stop();
}

// bShoot is set before the message goes out, so a receiver that answers by starting a new clip and
// clearing it again is not overwritten. A model without an Animation counts as finished at once.
void WeaponAnimR::update() {
  if (bShoot) return;
  engine::Animation* a = animation();
  if (a && a->isPlaying()) return;
  bShoot = true;
  engine::sendUpwards(*gameObject(), "setShoot", true, true);
}

// A clip of 0.5 seconds gives 0.11 seconds. Shots can therefore come faster than the clip lasts,
// which is why shoot1() stops the running clip before it plays the next.
float WeaponAnimR::shootingIntervalFor(float clipLength) const {
  return clipLength * 0.22f;
}

void WeaponAnimR::playAtSpeedOne(const char* clip) {
  engine::Animation* a = animation();
  if (!a) return;
  if (engine::AnimationState* s = a->state(clip)) s->setSpeed(1);
  a->play(clip);
}

void WeaponAnimR::draw() {
  if (currentGun() == kBomb) {
    DeployBomb();
    return;
  }
  engine::Animation* a = animation();
  WeaponR* weapon = GameR::weaponManager ? GameR::weaponManager->GetCurSelectWeapon() : nullptr;
  if (a && weapon) weapon->SetShootingInterval(shootingIntervalFor(a->clipLength("shoot1")));
  bShoot = false;
  if (a) a->play("draw");
}

void WeaponAnimR::reload() {
  int gun = currentGun();
  if (gun == kBomb) {
    bShoot = false;
    return;
  }
  engine::Animation* a = animation();
  if (gun == kShellReloadGun) {
    // The shells and the bolt finish before "setShoot": m3draw clears bShoot at the end.
    bShoot = true;
    engine::invoke(*this, "m3Insert", 0.1);
    engine::invoke(*this, "m3Insert", 0.6);
    if (a) a->play("reload");
    engine::invoke(*this, "m3draw", 1.5);
    return;
  }
  bShoot = false;
  if (a) a->play("reload");
}

void WeaponAnimR::shoot1() {
  if (currentGun() == kBomb) {
    PullinBomb();
    return;
  }
  bShoot = false;
  engine::Animation* a = animation();
  if (!a) return;
  a->stop();
  playAtSpeedOne("shoot1");
}

// Starts a chain: the pin at 0, the throw at 0.6 and the new grenade at 1.1 seconds. bShoot is
// left alone until DeployBomb() clears it.
void WeaponAnimR::PullinBomb() {
  playAtSpeedOne("pullpin");
  engine::invoke(*this, "throwBomb", 0.6);
}

void WeaponAnimR::throwBomb() {
  playAtSpeedOne("throw");
  engine::invoke(*this, "DeployBomb", 0.5);
}

void WeaponAnimR::DeployBomb() {
  bShoot = false;
  if (engine::Animation* a = animation()) a->play("deploy");
}

void WeaponAnimR::m3Insert() {
  engine::sendUpwards(*gameObject(), "InsertshellSound", {}, true);
}

void WeaponAnimR::m3draw() {
  engine::sendUpwards(*gameObject(), "BoltpullSound");
  bShoot = false;
}

// Repeated calls while the clip runs change nothing, so this can be called on each shot of a
// burst.
void WeaponAnimR::shootFast() {
  engine::Animation* a = animation();
  if (!a || a->isPlaying("shootfast")) return;
  if (engine::AnimationState* s = a->state("shootfast")) {
    s->setWrapMode(engine::WrapMode::PingPong);
    s->setSpeed(2.5f);
  }
  a->play("shootfast");
}

void WeaponAnimR::idle() {
  if (engine::Animation* a = animation()) a->crossFade("idle");
}
