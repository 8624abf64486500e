/*
 * Turns the number of finished missions into damage and hit chance; the overloads without a count
 * read it from the game manager.
 */
#include "game/missions/numerical_competitive_mode_manager.h"

#include "engine/core/random.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"

namespace {

int finishedMissions() {
  return GameR::gameManager ? GameR::gameManager->ydcount : 0;
}

} // namespace

float NumericalCompetitiveModeManager::getAtk() {
  return getAtk(finishedMissions());
}

float NumericalCompetitiveModeManager::getAtk(int ydcount) {
  // The upper bound is exclusive, so the draw gives 2 to 9.
  if (ydcount >= 2) return static_cast<float>(engine::sharedRandom().range(2, 10));
  return 1.0f;
}

float NumericalCompetitiveModeManager::getHitRate(float ai) {
  return getHitRate(ai, finishedMissions());
}

float NumericalCompetitiveModeManager::getHitRate(float ai, int ydcount) {
  if (ydcount < 5) return 0.1f;
  // Skill 50 gives 0.45 and skill 100 gives 0.75.
  return ai * 0.006f + 0.15f;
}
