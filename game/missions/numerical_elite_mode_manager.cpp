/*
 * Computes an elite wave's damage, size and hit chance, the last two from the shared random draws.
 */
#include "game/missions/numerical_elite_mode_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text.h"

float NumericalEliteModeManager::getAtk(int number, int level) {
  // Three opponents at wave 2 give (0.4 + 1.2) * 7 = 11.2.
  float atk =
      (static_cast<float>(level) * 0.2f + (static_cast<float>(number - 1) / 10.0f + 1.0f)) * 7.0f;
  if (atk >= 20.0f) atk = 20.0f;
  engine::log::info("elite atk: " + engine::text::formatFloat(atk));
  return atk;
}

int NumericalEliteModeManager::getZORGCount(int wave) {
  // Wave 1 draws 2 to 4; from wave 3 on the range stays 2 to 6.
  int most = std::min(wave + 3, 6);
  return engine::sharedRandom().range(2, most + 1);
}

float NumericalEliteModeManager::getHitRateGangster() {
  return engine::sharedRandom().range(0.2f, 0.4f);
}
