/*
 * Handles the player using a weapon in the map. PickUpItem finds the matching rig weapon through
 * pickup_rig and branches on ownership: an owned one may gain ammo, a new one is marked as owned,
 * selected and counted. When the slots are full, giveUp first frees a droppable slot. RemovePickup
 * ends a successful use, and fullSound marks a refused one.
 */
#include "game/player/weapon_pickup.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/player/pickup_rig.h"
#include "game/player/player_weapons.h"
#include "game/player/weapon_behavior.h"

namespace {

bool ownedDroppable(const WeaponBehavior* w) {
  return w && w->haveWeapon && w->droppable;
}

} // namespace

void WeaponPickup::start() {
  myTransform = &transform();
  weaponObj = pickup_rig::weaponByNumber(weaponNumber);
}

void WeaponPickup::PickUpItem() {
  // Tries the lookup again when start() found no rig weapon.
  if (!weaponObj) weaponObj = pickup_rig::weaponByNumber(weaponNumber);
  PlayerWeapons* holder = pickup_rig::weapons();
  engine::GameObject* target = weaponObj.get();
  WeaponBehavior* w = target ? target->get<WeaponBehavior>() : nullptr;
  WeaponBehavior* c = holder ? holder->currentBehavior() : nullptr;
  if (!holder || !w) {
    engine::log::warning("WeaponPickup \"" + gameObject()->path() + "\": no rig weapon number " +
                         std::to_string(weaponNumber));
    pickup_rig::play(fullSound, transform().position());
    return;
  }

  if (w->haveWeapon) {
    if (w->ammo < w->maxAmmo && removeOnUse && w->meleeSwingDelay == 0) {
      // The clip is cut off at the maximum: 80 rounds plus a clip of 30 with a maximum of 100
      // gives 100, not 110.
      w->setAmmo(std::min(w->ammo + w->bulletsPerClip, w->maxAmmo));
      RemovePickup();
    } else {
      pickup_rig::play(fullSound, transform().position());
    }
    return;
  }

  if (holder->totalWeapons == holder->maxWeapons && w->addsToTotalWeaps) {
    if (c && c->droppable) {
      giveUp(*holder, holder->currentWeapon, *w, true);
    } else {
      int count = static_cast<int>(holder->weaponOrder.size());
      int found = -1;
      // Searches from the held slot to the end, then from the front: with slot 3 held of 6, it
      // tries 3, 4, 5, then 0 onwards. The clamp keeps a negative slot from becoming an index.
      for (int i = std::max(holder->currentWeapon, 0); i < count && found < 0; ++i)
        if (ownedDroppable(holder->behaviorAt(i))) found = i;
      for (int i = 0; i < count && found < 0; ++i)
        if (ownedDroppable(holder->behaviorAt(i))) found = i;
      // With nothing that can go, the new weapon still joins, over the limit.
      if (found >= 0) {
        weaponToDrop = found;
        giveUp(*holder, weaponToDrop, *w, false);
      }
    }
  }

  w->haveWeapon = true;
  w->dropWillDupe = !removeOnUse;
  // A gunIndex of 2 selects 3; a negative one falls back to weaponNumber. haveWeapon is already
  // set, so selecting and counting both find the weapon owned.
  holder->SelectWeapon(w->gunIndex >= 0 ? w->gunIndex + 1 : w->weaponNumber);
  holder->UpdateTotalWeapons();
  RemovePickup();
}

void WeaponPickup::giveUp(PlayerWeapons& holder, int slot, WeaponBehavior& w, bool held) {
  WeaponBehavior* gone = holder.behaviorAt(slot);
  if (!gone) return;
  // A lent weapon (dropWillDupe) is only marked as gone, so it cannot be dropped twice.
  bool dropIt = removeOnUse && !w.dropWillDupe && !(held && gone->dropWillDupe);
  if (dropIt) {
    holder.DropIndicatedWeapon(slot);
  } else {
    gone->haveWeapon = false;
    gone->dropWillDupe = false;
    w.dropWillDupe = true;
  }
}

void WeaponPickup::RemovePickup() {
  // The position is read before the object is handed to destroy.
  pickup_rig::play(pickupSound, transform().position());
  if (removeOnUse) engine::World::get().destroy(gameObject());
}

void WeaponPickup::describe(engine::ClassBuilder<WeaponPickup>& c) {
  c.method("PickUpItem", &WeaponPickup::PickUpItem);
  c.method("RemovePickup", &WeaponPickup::RemovePickup);
  c.field("weaponNumber", &WeaponPickup::weaponNumber);
  c.field("weaponToDrop", &WeaponPickup::weaponToDrop);
  c.field("removeOnUse", &WeaponPickup::removeOnUse);
  c.field("pickupSound", &WeaponPickup::pickupSound);
  c.field("fullSound", &WeaponPickup::fullSound);
  c.field("weaponPickupReticle", &WeaponPickup::weaponPickupReticle);
}
