#pragma once

#include "engine/core/random.h"
#include "engine/scene/ref.h"
#include "engine/scene/time.h"
#include "game/missions/game_play_r.h"
#include "game/state/game_mode.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"
#include "game/state/mode_manager_r.h"

// Lookups the opponents and their managers make on every use: the run's singletons may come
// and go with the scenes, so nothing here is kept. Main thread only.
namespace missionLookups {

// The engine's game time (seconds).
inline float now() {
  return engine::Time::time();
}

// The run's shared draws, which keep a run the same for a seed.
inline engine::Random& rnd() {
  return engine::sharedRandom();
}

// The run's mode; the sniper mode before the mode manager is made.
inline GameMode currentMode() {
  return GameR::modeManager ? GameR::modeManager->curMode : GameMode::SniperMode;
}

// The map scene's mission sound registry, else the game state's; null without either.
inline GameSoundResPlayR* sounds() {
  if (GameSoundResPlayR* r = GamePlayR::gameSoundResPlay.get()) return r;
  return GameSoundResPlayR::gameSoundResPlayR.get();
}

} // namespace missionLookups
