#include "game/missions/game_play_r.h"

#include "engine/scene/world.h"
#include "game/state/game_sound_res_play_r.h"

engine::Ref<GameSoundResPlayR> GamePlayR::gameSoundResPlay;

namespace {

const bool kRegistered = engine::registerComponent<GamePlayR>("GamePlayR");
const bool kReset = [] {
  engine::World::registerStaticReset([] { GamePlayR::gameSoundResPlay.reset(); });
  return true;
}();

} // namespace

void GamePlayR::describe(engine::ClassBuilder<GamePlayR>&) {}
