#pragma once

#include <string>

// The game modes; the mode screens of the menus pick one.
enum class GameMode : int {
  CompetitiveMode = 0,
  ZombieMode = 1,
  EliteMode = 2,
  SniperMode = 3,
  KnifeMode = 4,
  MixedMode = 5,
  HostageRescue = 6,
  BreakBomb = 7,
};

// The member's name as it appears in stored keys ("mode.active" + name); empty outside the
// enumeration.
std::string gameModeName(GameMode mode);
