/*
 * Registers components under their names, and gives the world the functions that clear static
 * state. GameManagerR and WeaponRecommend get only a reset here, and the two sound managers only a
 * component entry, as they have no static data.
 */
#include "game/install_game.h"

#include "engine/scene/world.h"
#include "game/state/audio_manager.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_manager.h"
#include "game/state/game_sound_manager_play.h"
#include "game/state/game_sound_res_play_r.h"
#include "game/state/game_sound_res_r.h"
#include "game/state/weapon_recommend.h"

// By source file in path order, each file's entries in the order it defines them.
void installGameState() {
  using engine::registerComponent;
  using engine::World;
  registerComponent<AudioManager>("AudioManager");
  World::registerStaticReset("AudioManager", &AudioManager::resetStatics);
  World::registerStaticReset("GameManagerR", &GameManagerR::resetStatics);
  registerComponent<GameR>("GameR");
  World::registerStaticReset("GameR", &GameR::resetStatics);
  registerComponent<GameSoundManager>("GameSoundManager");
  registerComponent<GameSoundManagerPlay>("GameSoundManagerPlay");
  // A component with static references needs both lines; without the reset, a reference could
  // outlast the run that set it.
  registerComponent<GameSoundResPlayR>("GameSoundResPlayR");
  World::registerStaticReset("GameSoundResPlayR", &GameSoundResPlayR::resetStatics);
  registerComponent<GameSoundResR>("GameSoundResR");
  World::registerStaticReset("GameSoundResR", &GameSoundResR::resetStatics);
  World::registerStaticReset("WeaponRecommend", &WeaponRecommend::resetStatics);
}
