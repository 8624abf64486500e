/*
 * Looks up the player through the rig's camera kick at the start and, on use, compares the
 * player's blood with the maximum to choose between healing and the refusal sound.
 */
#include "game/player/health_pickup.h"

#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/player/camera_kick.h"
#include "game/player/fps_player.h"
#include "game/player/pickup_rig.h"
#include "game/player/player_r_manager.h"

void HealthPickup::start() {
  myTransform = &transform();
  if (CameraKick* kick = pickup_rig::cameraKick()) playerObj = kick->playerObj;
}

void HealthPickup::PickUpItem() {
  engine::GameObject* player = playerObj.get();
  auto* fps = player ? player->get<FPSPlayer>() : nullptr;
  PlayerR* record = PlayerRManager::player.get();
  glm::vec3 at = transform().position();
  // A missing player or record ends in the refusal branch too, and the pack stays. The amount is
  // not cut to the gap: at 90 of 100 the message still carries the full healthToAdd.
  if (fps && record && record->blood < fps->maximumHitPoints) {
    engine::World::get().send(*player, "HealPlayer", healthToAdd);
    pickup_rig::play(pickupSound, at);
    if (removeOnUse) engine::World::get().destroy(gameObject());
  } else {
    pickup_rig::play(fullSound, at);
  }
}

void HealthPickup::describe(engine::ClassBuilder<HealthPickup>& c) {
  c.method("PickUpItem", &HealthPickup::PickUpItem);
  c.field("playerObj", &HealthPickup::playerObj);
  c.field("healthToAdd", &HealthPickup::healthToAdd);
  c.field("removeOnUse", &HealthPickup::removeOnUse);
  c.field("pickupSound", &HealthPickup::pickupSound);
  c.field("fullSound", &HealthPickup::fullSound);
  c.field("healthPickupReticle", &HealthPickup::healthPickupReticle);
}
