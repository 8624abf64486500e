/*
 * Empties the shared action at scene unload; the reward code stays.
 */
#include "services/reward_action_keeper.h"

#include "services/game_interface.h"

void RewardActionKeeper::sceneUnloading() {
  GameInterface::rewardAction = nullptr;
}
