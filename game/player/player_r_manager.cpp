#include "game/player/player_r_manager.h"

#include "engine/scene/world.h"

std::unique_ptr<PlayerR> PlayerRManager::player;

void PlayerRManager::resetStatics() {
  player.reset();
}

void PlayerRManager::describe(engine::ClassBuilder<PlayerRManager>& c) {
  c.field("normalMoveSpeed", &PlayerRManager::normalMoveSpeed)
      .field("squatMoveSpeed", &PlayerRManager::squatMoveSpeed)
      .field("stepD", &PlayerRManager::stepD);
}
