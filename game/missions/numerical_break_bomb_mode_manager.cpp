/*
 * Derives a bomb level's counts and time limit from the level's remainders by 6 and by 10, keeping
 * no state.
 */
#include "game/missions/numerical_break_bomb_mode_manager.h"

#include "game/missions/level_mod.h"

int NumericalBreakBombModeManager::getGangstersCount(int level) {
  return levelMod(level, 10) + 1;
}

int NumericalBreakBombModeManager::getNeedBreakBombCount(int level) {
  int n = levelMod(level, 6);
  return n == 0 ? 5 : n;
}

// Level 12 gives 150 + 3 * 20 = 210 seconds.
int NumericalBreakBombModeManager::getTimeLimit(int level) {
  int six = levelMod(level, 6);
  return (six == 0 ? 150 : six * 30) + (levelMod(level, 10) + 1) * 20;
}
