#include "game/player/player_weapons.h"

#include "engine/scene/world.h"
#include "game/player/weapon_behavior.h"

namespace {
const bool kRegistered = engine::registerComponent<PlayerWeapons>("PlayerWeapons");
}

void PlayerWeapons::describe(engine::ClassBuilder<PlayerWeapons>& c) {
  c.field("weaponOrder", &PlayerWeapons::weaponOrder)
      .field("currentWeapon", &PlayerWeapons::currentWeapon)
      .field("backupWeapon", &PlayerWeapons::backupWeapon)
      .method("UpdateTotalWeapons", &PlayerWeapons::UpdateTotalWeapons)
      .method("DropIndicatedWeapon1", &PlayerWeapons::DropIndicatedWeapon1);
}

WeaponBehavior* PlayerWeapons::behaviorAt(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(weaponOrder.size())) return nullptr;
  engine::GameObject* o = weaponOrder[static_cast<size_t>(slot)].get();
  return o ? o->get<WeaponBehavior>() : nullptr;
}

WeaponBehavior* PlayerWeapons::currentBehavior() const {
  return behaviorAt(currentWeapon);
}

void PlayerWeapons::UpdateTotalWeapons() {
  totalWeapons = 0;
  for (int i = 1; i < static_cast<int>(weaponOrder.size()); ++i)
    if (auto* w = behaviorAt(i); w && w->haveWeapon && w->addsToTotalWeaps) ++totalWeapons;
}

void PlayerWeapons::DropIndicatedWeapon1(int slot) {
  if (auto* w = behaviorAt(slot)) w->haveWeapon = false;
  if (currentWeapon != 0) dropWeapon = true;
  UpdateTotalWeapons();
  if (currentWeapon != 0) showSlot(0);
}

void PlayerWeapons::showSlot(int slot) {
  for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i)
    if (engine::GameObject* o = weaponOrder[static_cast<size_t>(i)].get()) o->setActive(i == slot);
  currentWeapon = slot;
}
