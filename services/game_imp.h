#pragma once

#include <string>

#include "services/game_interface.h"

// The game's reward receiver: grants what the pending reward code stands for, refreshes the
// screen that asked and then runs the request's extra action once. Screens are reached through
// their statics only and skipped when their scene is gone. Main thread only.
class GameImp : public GameInterface {
public:
  // The reward code of the rewarded advertisement asked for last; -1 before any. The hand-out
  // never resets it, so a second report without a new request grants the same again.
  static int fr;

  static void resetStatics();

  // `rewardItem` travels with the request for logs only; `fr` alone decides the grant.
  void Reward(const std::string& rewardItem) override;

  // The selected grenade and the grenade-in-hand's magazines, both stored.
  void AddGrenades(int count);
  void AddMedicals(int count);

private:
  void AddDefaultCoins();
  void AddDefense();
  void AddRoundCoins();
};
