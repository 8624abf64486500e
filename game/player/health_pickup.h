#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {
class Transform;
}

// A health pack of the map, used by looking at it ("PickUpItem" from the rig's use-ray): heals
// the player unless he is at full health, then goes away. Main thread only.
class HealthPickup : public engine::Component {
public:
  engine::Ref<engine::GameObject> playerObj;
  engine::Transform* myTransform = nullptr;
  float healthToAdd = 25;
  bool removeOnUse = true;
  engine::AudioClipRef pickupSound;
  engine::AudioClipRef fullSound;
  engine::TextureRef healthPickupReticle;

  void PickUpItem();

  void start() override;
  static void describe(engine::ClassBuilder<HealthPickup>& c);
};
