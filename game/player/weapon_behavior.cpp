#include "game/player/weapon_behavior.h"

#include "engine/scene/world.h"

namespace {
const bool kRegistered = engine::registerComponent<WeaponBehavior>("WeaponBehavior");
}

void WeaponBehavior::describe(engine::ClassBuilder<WeaponBehavior>& c) {
  c.field("canZoom", &WeaponBehavior::canZoom)
      .field("haveWeapon", &WeaponBehavior::haveWeapon)
      .field("addsToTotalWeaps", &WeaponBehavior::addsToTotalWeaps);
}
