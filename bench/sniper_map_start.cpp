/*
 * Brings the engine from nothing to a sniper mission in play: the runtime first, then the menu
 * scene, then the map's scene with mode, map and level already chosen.
 */
#include "bench/sniper_map_start.h"

#include "engine/runtime/runtime.h"
#include "engine/scene/world.h"
#include "game/missions/gangster_manager_s.h"
#include "game/state/game_r.h"
#include "game/state/game_state.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"

namespace bench {

bool startSniperMap(const std::string& folder, int map) {
  engine::RuntimeOptions options;
  options.dataFolder = folder;
  if (!engine::startRuntime(options)) return false;
  engine::World& world = engine::World::get();
  if (!world.loadScene(0)) return false;
  world.advance(2);
  if (!GameR::modeManager || !GameR::mapManager) return false;
  GameR::modeManager->setCurMode(GameMode::SniperMode);
  GameR::mapManager->SetCurMapIndex(map);
  // Level 101. The field is static, so it can be set before the map's scene is loaded.
  GangsterManagerS::curSelectLevel = 1 + 5 * 20;
  if (!world.loadScene("map" + std::to_string(map))) return false;
  world.advance(4);
  // The scene may load without the mission being in play, so the game's own state decides the
  // result.
  return GameR::gameState == GameState::GAMEPLAY;
}

} // namespace bench
