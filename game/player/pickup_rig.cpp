/*
 * Finds the rig's parts along one chain, from the main camera to its CameraKick to the weapon
 * holder, afresh at each call. A missing link gives null, which callers have to check.
 */
#include "game/player/pickup_rig.h"

#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/scene/game_object.h"
#include "game/player/camera_kick.h"
#include "game/player/player_weapons.h"
#include "game/player/weapon_behavior.h"

namespace pickup_rig {

CameraKick* cameraKick() {
  engine::Camera* cam = engine::Camera::main();
  return cam ? cam->gameObject()->get<CameraKick>() : nullptr;
}

PlayerWeapons* weapons() {
  CameraKick* kick = cameraKick();
  engine::GameObject* holder = kick ? kick->weaponObj.get() : nullptr;
  return holder ? holder->getInChildren<PlayerWeapons>(true) : nullptr;
}

engine::GameObject* weaponByNumber(int number) {
  PlayerWeapons* holder = weapons();
  if (!holder) return nullptr;
  // The slot index is not the weapon number: number 7 may sit in slot 2. Slots without a behavior
  // are skipped, and among duplicate numbers the lowest slot wins.
  for (int slot = 0; slot < static_cast<int>(holder->weaponOrder.size()); ++slot)
    if (WeaponBehavior* w = holder->behaviorAt(slot); w && w->weaponNumber == number)
      return holder->objectAt(slot);
  return nullptr;
}

void play(const engine::AudioClipRef& clip, glm::vec3 where) {
  if (clip) engine::AudioSource::playClipAtPoint(clip, where, kVolume);
}

} // namespace pickup_rig
