/*
 * Holds the installed receiver and the pending extra action as shared statics; a reset releases
 * both.
 */
#include "services/game_interface.h"

std::shared_ptr<GameInterface> GameInterface::gameInterface;
std::function<void()> GameInterface::rewardAction;

void GameInterface::resetStatics() {
  gameInterface.reset();
  rewardAction = nullptr;
}

void GameInterface::SetInterface(std::shared_ptr<GameInterface> instance) {
  gameInterface = std::move(instance);
}
