#pragma once

#include <string>

#include "services/game_interface.h"

// The game's reward receiver: grants what the pending reward code stands for.
// TODO: the hand-out of each reward code; until then a paid advertisement grants nothing.
class GameImp : public GameInterface {
public:
  // The reward code of the rewarded advertisement asked for last; -1 before any.
  static int fr;

  void Reward(const std::string& rewardItem) override;
};
