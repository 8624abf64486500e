#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class WeaponBehavior;

// The weapon holder of the player rig: its slots and the held one.
// NOTE: loading, selecting and switching weapons come with the weapon code; so far a drop
// only falls back to the unarmed slot at once.
class PlayerWeapons : public engine::Component {
public:
  // Slot 0 is the unarmed object, slots 1 and 2 take the selected guns in turn.
  std::vector<engine::Ref<engine::GameObject>> weaponOrder;
  int currentWeapon = 0;
  int backupWeapon = 1;
  int totalWeapons = 0;
  // A switch is under way.
  bool switching = false;
  bool dropWeapon = false;

  // The weapon of the active slot, or null.
  WeaponBehavior* currentBehavior() const;
  WeaponBehavior* behaviorAt(int slot) const;

  void UpdateTotalWeapons();
  // Takes the slot's weapon away; any switch it causes goes to the unarmed slot.
  void DropIndicatedWeapon1(int slot);

  static void describe(engine::ClassBuilder<PlayerWeapons>& c);

private:
  void showSlot(int slot);
};
