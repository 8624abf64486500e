/*
 * Turns an amount sent as text into coins on the player record; without a record the credit is
 * logged and dropped.
 */
#include "services/purchase1.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/player/player_r_manager.h"

void Purchase1::describe(engine::ClassBuilder<Purchase1>& c) {
  c.method("PayItemByAds", &Purchase1::PayItemByAds);
}

void Purchase1::PayItemByAds(const std::string& coins) {
  auto n = engine::text::parseInt(coins);
  if (!n) {
    engine::log::info("Purchase1: PayItemByAds ignored \"" + coins + "\", not a decimal int");
    return;
  }
  PlayerR* player = PlayerRManager::player.get();
  if (!player) {
    engine::log::warning("Purchase1: PayItemByAds before the player record exists");
    return;
  }
  // Added in 64 bits so the sum cannot overflow before the clamp: 2147483647 plus 10 stays
  // 2147483647, and 5 plus -20 gives 0.
  int64_t total = static_cast<int64_t>(player->coins) + *n;
  player->setCoins(
      static_cast<int>(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max())));
}
