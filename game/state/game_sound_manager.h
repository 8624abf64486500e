#pragma once

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

// Connects the menu scene's sound registry to GameR and holds the menu's looping source.
class GameSoundManager : public engine::Component {
public:
  engine::Ref<engine::AudioSource> gameAudio;

  void awake() override;
  static void describe(engine::ClassBuilder<GameSoundManager>& c);
};
