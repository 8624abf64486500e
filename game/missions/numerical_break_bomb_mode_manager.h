#pragma once

// Counts and time limit of a bomb-defusal level. The gangster count is one above the level's
// last digit (level 10 has 1, level 9 has 10). The sniper mode and a revive reuse the limit.
class NumericalBreakBombModeManager {
public:
  static int getGangstersCount(int level);
  // 1..5; every sixth level has 5.
  static int getNeedBreakBombCount(int level);
  // Seconds.
  static int getTimeLimit(int level);
};
