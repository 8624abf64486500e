/*
 * Derives a rescue level's counts and time limit from its remainders by 10 and 6, with a zero
 * remainder standing for the largest value.
 */
#include "game/missions/numerical_hostage_rescue_mode_manager.h"

#include "game/missions/level_mod.h"

int NumericalHostageRescueModeManager::getGangstersCount(int level) {
  int n = levelMod(level, 10);
  return n == 0 ? 10 : n;
}

int NumericalHostageRescueModeManager::getNeedRescueHostageCount(int level) {
  int n = levelMod(level, 6);
  return n == 0 ? 5 : n;
}

// Level 12 gives 150 + 40 = 190 seconds, level 30 gives 150 + 200 = 350.
int NumericalHostageRescueModeManager::getTimeLimit(int level) {
  int six = levelMod(level, 6);
  int ten = levelMod(level, 10);
  return (six == 0 ? 150 : six * 30) + (ten == 0 ? 200 : ten * 20);
}
