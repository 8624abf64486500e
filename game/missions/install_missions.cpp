#include "game/install_game.h"

#include "engine/scene/world.h"
#include "game/missions/game_play_r.h"
#include "game/missions/game_res_r.h"
#include "game/missions/gangster_anim_s.h"
#include "game/missions/gangster_manager_s.h"
#include "game/missions/gangster_s.h"
#include "game/missions/gangster_sound_controller_s.h"

// By source file in path order, each file's entries in the order it defines them.
void installMissions() {
  using engine::registerComponent;
  using engine::World;
  registerComponent<GamePlayR>("GamePlayR");
  World::registerStaticReset("GamePlayR", &GamePlayR::resetStatics);
  registerComponent<GameResR>("GameResR");
  registerComponent<GangsterAnimS>("GangsterAnimS");
  registerComponent<GangsterManagerS>("GangsterManagerS");
  World::registerStaticReset("GangsterManagerS", &GangsterManagerS::resetStatics);
  registerComponent<GangsterS>("GangsterS");
  World::registerStaticReset("GangsterS", &GangsterS::resetStatics);
  registerComponent<GangsterSoundControllerS>("GangsterSoundControllerS");
}
