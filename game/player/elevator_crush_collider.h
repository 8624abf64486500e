#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

// A trigger under an elevator that kills the player it catches, once per trigger.
class ElevatorCrushCollider : public engine::Component {
public:
  engine::AudioClipRef squishSnd;
  bool fxPlayed = false;

  void onTriggerEnter(engine::Collider& other) override;
  static void describe(engine::ClassBuilder<ElevatorCrushCollider>& c);
};
