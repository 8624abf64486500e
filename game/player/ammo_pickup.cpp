/*
 * Refills one rig weapon's spare ammunition when the pickup is used. The weapon is looked up by
 * number in start and again in PickUpItem if it was not there yet; then either ammunition is added
 * with pickupSound, or nothing changes and fullSound plays.
 */
#include "game/player/ammo_pickup.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/player/camera_kick.h"
#include "game/player/pickup_rig.h"
#include "game/player/weapon_behavior.h"

void AmmoPickup::start() {
  myTransform = &transform();
  if (CameraKick* kick = pickup_rig::cameraKick()) weaponObj = kick->weaponObj;
  weaponObj = pickup_rig::weaponByNumber(weaponNumber);
}

void AmmoPickup::PickUpItem() {
  // Weapons load lazily; one that came later is found now.
  if (!weaponObj) weaponObj = pickup_rig::weaponByNumber(weaponNumber);
  engine::GameObject* target = weaponObj.get();
  auto* w = target ? target->get<WeaponBehavior>() : nullptr;
  glm::vec3 at = transform().position();
  if (!w)
    engine::log::warning("AmmoPickup \"" + gameObject()->path() + "\": no rig weapon number " +
                         std::to_string(weaponNumber));
  if (w && w->ammo < w->maxAmmo) {
    // The sum is capped at maxAmmo: 5 of 6 with ammoToAdd 3 ends at 6, and the surplus is dropped.
    w->setAmmo(std::min(w->ammo + ammoToAdd, w->maxAmmo));
    pickup_rig::play(pickupSound, at);
    if (removeOnUse) engine::World::get().destroy(gameObject());
  } else {
    // Also reached when no weapon was found; the pickup then stays in the world even with
    // removeOnUse set.
    pickup_rig::play(fullSound, at);
  }
}

void AmmoPickup::describe(engine::ClassBuilder<AmmoPickup>& c) {
  c.method("PickUpItem", &AmmoPickup::PickUpItem);
  c.field("weaponNumber", &AmmoPickup::weaponNumber);
  c.field("removeOnUse", &AmmoPickup::removeOnUse);
  c.field("pickupSound", &AmmoPickup::pickupSound);
  c.field("fullSound", &AmmoPickup::fullSound);
  c.field("ammoToAdd", &AmmoPickup::ammoToAdd);
  c.field("ammoPickupReticle", &AmmoPickup::ammoPickupReticle);
}
