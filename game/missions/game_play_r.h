#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class GameSoundResPlayR;

// The map scene's bootstrap: publishes the scene's singletons in statics.
// TODO: the publishing, the held gun and the mission start; until then only the statics that
// the sound registry fills exist.
class GamePlayR : public engine::Component {
public:
  // The map scene's mission sound registry; empty outside a map scene.
  static engine::Ref<GameSoundResPlayR> gameSoundResPlay;

  static void describe(engine::ClassBuilder<GamePlayR>& c);
};
