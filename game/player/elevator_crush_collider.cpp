#include "game/player/elevator_crush_collider.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "game/player/fps_player.h"
#include "game/player/player_r_manager.h"
#include "game/state/player_r.h"

namespace {
constexpr float kSquishVolume = 0.75f;
// Below this a defence factor is taken as no protection at all rather than divided by.
constexpr float kSmallestDefence = 0.01f;
} // namespace

void ElevatorCrushCollider::describe(engine::ClassBuilder<ElevatorCrushCollider>& c) {
  c.field("squishSnd", &ElevatorCrushCollider::squishSnd)
      .field("fxPlayed", &ElevatorCrushCollider::fxPlayed);
}

void ElevatorCrushCollider::onTriggerEnter(engine::Collider& other) {
  engine::GameObject* object = other.gameObject();
  FPSPlayer* fps = object ? object->get<FPSPlayer>() : nullptr;
  if (!fps || fxPlayed) return;
  // A crush kills whatever the defence: the damage is scaled so that after the defence factor
  // the hit is still the whole health and one more.
  float damage = fps->maximumHitPoints + 1;
  if (PlayerR* p = PlayerRManager::player.get())
    damage = std::max(damage, p->blood + 1) / std::max(p->defensePower, kSmallestDefence);
  fps->ApplyDamage(damage);
  if (squishSnd)
    engine::AudioSource::playClipAtPoint(squishSnd, object->transform().position(), kSquishVolume);
  fxPlayed = true;
}
