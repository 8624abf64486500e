#include "game/player/player_r_manager.h"

#include "engine/scene/world.h"

std::unique_ptr<PlayerR> PlayerRManager::player;

namespace {

const bool kRegistered = engine::registerComponent<PlayerRManager>("PlayerRManager");
const bool kReset = [] {
  engine::World::registerStaticReset([] { PlayerRManager::player.reset(); });
  return true;
}();

} // namespace

void PlayerRManager::describe(engine::ClassBuilder<PlayerRManager>& c) {
  c.field("normalMoveSpeed", &PlayerRManager::normalMoveSpeed)
      .field("squatMoveSpeed", &PlayerRManager::squatMoveSpeed)
      .field("stepD", &PlayerRManager::stepD);
}
