#include "services/game_imp.h"

#include "engine/scene/world.h"

int GameImp::fr = -1;

namespace {

const bool kReset = [] {
  engine::World::registerStaticReset([] { GameImp::fr = -1; });
  return true;
}();

} // namespace

void GameImp::Reward(const std::string& /*rewardItem*/) {}
