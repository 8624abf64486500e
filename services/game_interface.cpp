#include "services/game_interface.h"

#include "engine/scene/world.h"

std::shared_ptr<GameInterface> GameInterface::gameInterface;
std::function<void()> GameInterface::rewardAction;

namespace {

const bool kReset = [] {
  engine::World::registerStaticReset([] {
    GameInterface::gameInterface.reset();
    GameInterface::rewardAction = nullptr;
  });
  return true;
}();

} // namespace

void GameInterface::SetInterface(std::shared_ptr<GameInterface> instance) {
  gameInterface = std::move(instance);
}
