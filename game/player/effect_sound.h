#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class AudioSource;
}

// A scene object's looping sound that follows the sound switch: it stops when the player turns
// sound off and starts again from the beginning when it comes back on. Main thread only.
class EffectSound : public engine::Component {
public:
  // The looping clip, set on the template.
  engine::AudioClipRef shuijing;
  engine::Ref<engine::AudioSource> audio;

  void start() override;
  void update() override;
  static void describe(engine::ClassBuilder<EffectSound>& c);
};
