/*
 * Adds a bomb-defusal terrorist's death to the mission's static counters, then prompts the
 * manager, if one exists, to check its gangsters.
 */
#include "game/missions/terrorist_for_break_bomb.h"

#include "game/missions/break_bomb_mode_manager.h"

void TerroristForBreakBomb::countDeath(bool headShot) {
  if (headShot) BreakBombModeManager::headshots += 1;
  BreakBombModeManager::killedCount += 1;
  if (BreakBombModeManager* m = BreakBombModeManager::breakBombModeManager.get())
    m->CheckQGangsters();
}
