/*
 * Draws a knife blow's damage at random and maps skill to a hit chance, 0.4 at skill 0 and 0.6 at
 * 100.
 */
#include "game/missions/numerical_knife_mode_manager.h"

#include "engine/core/random.h"

float NumericalKnifeModeManager::getAtk() {
  return static_cast<float>(engine::sharedRandom().range(10, 25));
}

float NumericalKnifeModeManager::getHitRate(float ai) {
  return static_cast<float>(static_cast<int>(ai)) * 0.002f + 0.4f;
}
