#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {
class Transform;
}
class PlayerWeapons;
class WeaponBehavior;

// A weapon lying in the map, used by looking at it. An owned weapon takes a magazine from it;
// a new one goes into the rig, dropping a droppable weapon first when the slots are full, and
// becomes the held weapon. A pickup that stays (`removeOnUse` off) lends its weapon instead:
// the weapon given up is only marked, so taking it back does not duplicate it. Main thread
// only.
class WeaponPickup : public engine::Component {
public:
  // The rig weapon it gives; empty when no rig weapon has `weaponNumber`.
  engine::Ref<engine::GameObject> weaponObj;
  engine::Transform* myTransform = nullptr;
  int weaponNumber = 0;
  // The slot chosen to make room, when the held weapon cannot be dropped.
  int weaponToDrop = 0;
  bool removeOnUse = true;
  engine::AudioClipRef pickupSound;
  engine::AudioClipRef fullSound;
  engine::TextureRef weaponPickupReticle;

  void PickUpItem();
  void RemovePickup();

  void start() override;
  static void describe(engine::ClassBuilder<WeaponPickup>& c);

private:
  // Gives up the weapon of `slot` (`held`: the one in hand) to make room for `w`.
  void giveUp(PlayerWeapons& holder, int slot, WeaponBehavior& w, bool held);
};
