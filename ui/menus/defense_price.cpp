/*
 * Supplies two figures as plain functions; the share is one minus the defensePower factor, so
 * 0.9804 gives "1.96".
 */
#include "ui/menus/defense_price.h"

#include "engine/core/text.h"
#include "game/missions/numerical_zombie_mode_manager.h"
#include "game/state/player_r.h"

namespace defensePrice {

int needCoinsUpgrade(int level) {
  return NumericalZombieModeManager::needCoinsUpgrade(level);
}

std::string avoidedShare(const PlayerR& player) {
  return engine::text::formatFixed((1.0 - static_cast<double>(player.defensePower)) * 100.0, 2);
}

} // namespace defensePrice
