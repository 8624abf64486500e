#pragma once

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

// Loops the mission ambience while a mission is played with the sound on.
class GameSoundManagerPlay : public engine::Component {
public:
  engine::Ref<engine::AudioSource> gameAudio;
  int sRandow = -1;

  void awake() override;
  void update() override;
  static void describe(engine::ClassBuilder<GameSoundManagerPlay>& c);
};
