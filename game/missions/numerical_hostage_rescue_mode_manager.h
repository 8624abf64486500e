#pragma once

// Counts and time limit of a hostage-rescue level; they repeat every 10 and 6 levels.
class NumericalHostageRescueModeManager {
public:
  // 1..10; every tenth level has 10.
  static int getGangstersCount(int level);
  // 1..5; every sixth level has 5.
  static int getNeedRescueHostageCount(int level);
  // Seconds.
  static int getTimeLimit(int level);
};
