/*
 * Works out the zombie mode's wave sizes and template choices, the player's health bonus, and the
 * coins earned by kills and spent on upgrades. The wave counts add up to the kill goal, so a
 * change to one of them moves the goal with it. The one-argument rewardCoins gathers the gun and
 * mode from the game state and passes them to the explicit overload, which does the arithmetic
 * without reading that state.
 */
#include "game/missions/numerical_zombie_mode_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/missions/level_mod.h"
#include "game/state/game_mode.h"
#include "game/state/game_r.h"
#include "game/state/guns.h"
#include "game/state/mode_manager_r.h"
#include "game/state/weapon_manager_r.h"

namespace {

// Counts rise by 3 every three levels: levels 3, 4 and 19 give 3, 6 and 21, and levels 20 to 23
// give 3 again.
int commonCount(int level) {
  if (level <= 2) return 1;
  // Truncating division: the twentieth level restarts the cycle at 3.
  return (levelMod(level, 20) - 1) / 3 * 3 + 3;
}

int templateIndex(int level, int n) {
  // Without templates there is nothing to cycle through, and the modulo below would divide by
  // zero.
  if (n == 0) return level - 1;
  // Levels start at 1 and indexes at 0, so level 7 with 3 templates gives 6 mod 3 = 0.
  return levelMod(level - 1, n);
}

} // namespace

int NumericalZombieModeManager::getEnemyCountUnBoss(int level) {
  return commonCount(level);
}

int NumericalZombieModeManager::getEnemyCountMediumBoss(int level) {
  return commonCount(level);
}

int NumericalZombieModeManager::getEnemyCountBoss(int level) {
  return levelMod(level, 10) == 0 ? 2 : 1;
}

int NumericalZombieModeManager::getZombieType(int level, int n) {
  return templateIndex(level, n);
}

int NumericalZombieModeManager::getMediumBoss(int level, int n) {
  return templateIndex(level, n);
}

int NumericalZombieModeManager::getBoss(int level, int n) {
  return templateIndex(level, n);
}

float NumericalZombieModeManager::getPlayerDefense(int plevel, int curlevel) {
  if (plevel <= 0) return 0.0f;
  // This comes to 42 per defence level. A player of level 5 has 210 in full, and at zombie level 2
  // gets 2/5 of it, 84.
  float perLevels = (static_cast<float>(plevel) * 0.2f + static_cast<float>(plevel)) * 7.0f * 5.0f;
  float bonus = curlevel < plevel
                    ? static_cast<float>(curlevel) / static_cast<float>(plevel) * perLevels
                    : perLevels;
  engine::log::info("player defense: " + engine::text::formatFloat(bonus));
  return bonus;
}

int NumericalZombieModeManager::rewardCoins(int hitedCount) {
  WeaponManagerR* weapons = GameR::weaponManager.get();
  bool zombieMode = GameR::modeManager && GameR::modeManager->curMode == GameMode::ZombieMode;
  if (!weapons) return 0;
  // The grenade is handled before the record lookup because its fixed reward needs no clip data.
  if (weapons->getCurSelectedGun() == static_cast<int>(GUNS::BOMB))
    return rewardCoins(hitedCount, true, 0, 0, zombieMode);
  WeaponR* record = weapons->GetCurSelectWeapon();
  if (!record) {
    engine::log::warning("rewardCoins: the gun in hand has no record");
    return 0;
  }
  return rewardCoins(hitedCount, false, record->clipPrice, record->bulletsPerClip, zombieMode);
}

int NumericalZombieModeManager::rewardCoins(int hitedCount, bool grenadeInHand, int clipPrice,
                                            int bulletsPerClip, bool zombieMode) {
  if (grenadeInHand) return 60;
  // A record without bullets per clip pays nothing rather than dividing by zero.
  float price = bulletsPerClip > 0
                    ? static_cast<float>(clipPrice) / static_cast<float>(bulletsPerClip)
                    : 0.0f;
  float k = zombieMode ? 1.3f : 2.0f;
  // The cast drops the fraction. A clip of 40 bullets for 100 coins makes 2.5 a bullet, so 5 hits
  // pay 16 in zombie mode (16.25) and 25 elsewhere.
  int reward = static_cast<int>(k * (price * static_cast<float>(hitedCount)));
  engine::log::info("hitedCount:" + engine::text::formatInt(hitedCount));
  engine::log::info("PRICE:" + engine::text::formatFloat(price));
  engine::log::info("rewardCoins:" + engine::text::formatInt(reward));
  return reward;
}

int NumericalZombieModeManager::needCoinsUpgrade(int plevel) {
  // A level past any reachable one must not wrap to a negative price that the shop refuses.
  int64_t coins = (6 * static_cast<int64_t>(plevel) + 55) * 50;
  return static_cast<int>(std::clamp<int64_t>(coins, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max()));
}

int NumericalZombieModeManager::killGoal(int level) {
  // Level 10 gives 12 + 12 + 2 = 26.
  return getEnemyCountUnBoss(level) + getEnemyCountMediumBoss(level) + getEnemyCountBoss(level);
}
