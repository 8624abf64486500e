#include "services/game_zn.h"

#include "engine/scene/world.h"

std::string GameZn::packageName = "test";
GameStateZn GameZn::gameState = GameStateZn::MENU;

namespace {

const bool kReset = [] {
  engine::World::registerStaticReset([] {
    GameZn::packageName = "test";
    GameZn::gameState = GameStateZn::MENU;
  });
  return true;
}();

} // namespace
