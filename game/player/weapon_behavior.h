#pragma once

#include "engine/scene/component.h"

// One first-person weapon object under the rig's weapon holder.
// NOTE: only the flags the player state reads are here so far; firing, reloading and the
// weapon record come with the weapon code.
class WeaponBehavior : public engine::Component {
public:
  // The weapon can aim; off for unarmed and melee weapons.
  bool canZoom = true;
  // The last part of a reload is still playing.
  bool lastReload = false;
  // The player holds this weapon.
  bool haveWeapon = false;
  bool addsToTotalWeaps = true;
  int weaponNumber = 0;

  static void describe(engine::ClassBuilder<WeaponBehavior>& c);
};
