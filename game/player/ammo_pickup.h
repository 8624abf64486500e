#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {
class Transform;
}

// Magazines for one weapon of the rig (the one whose weaponNumber matches), used by looking at
// it: adds `ammoToAdd` spare magazines up to the weapon's maximum, whether or not the player
// owns that weapon. A pickup that names no rig weapon only ever plays `fullSound`. Main
// thread only.
class AmmoPickup : public engine::Component {
public:
  // The rig weapon it fills.
  engine::Ref<engine::GameObject> weaponObj;
  engine::Transform* myTransform = nullptr;
  int weaponNumber = 0;
  bool removeOnUse = true;
  engine::AudioClipRef pickupSound;
  engine::AudioClipRef fullSound;
  int ammoToAdd = 1;
  engine::TextureRef ammoPickupReticle;

  void PickUpItem();

  void start() override;
  static void describe(engine::ClassBuilder<AmmoPickup>& c);
};
