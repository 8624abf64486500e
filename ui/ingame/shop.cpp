#include "ui/ingame/shop.h"

#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_string_r.h"
#include "ui/ingame/show_message.h"

std::function<void()> Shop::noCoinsDialog;

namespace {

void tellSpent(int spent) {
  ShowMessage* toast = ShowMessage::msg.get();
  if (!toast) return;
  std::string text = GameStringR::buySuccess;
  std::string number = std::to_string(spent);
  for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + number.size()))
    text.replace(at, 1, number);
  toast->showMsg(text);
}

} // namespace

void Shop::resetStatics() {
  noCoinsDialog = nullptr;
}

int Shop::Buy(int count, int price, bool bMsg) {
  if (price < 1) return 0;
  PlayerR* player = PlayerRManager::player.get();
  if (!player) {
    engine::log::warning("Shop: Buy before the player record exists");
    return 0;
  }
  // A negative count would pay coins out, and a product past the int range would wrap to a
  // negative total that passes the coin check: neither may credit the player.
  if (count < 0) count = 0;
  int64_t total = static_cast<int64_t>(count) * price;
  if (player->coins >= total) {
    player->setCoins(player->coins - static_cast<int>(total));
    if (bMsg) tellSpent(static_cast<int>(total));
    return count;
  }
  int n = player->coins / price;
  if (n < 1) {
    if (noCoinsDialog)
      noCoinsDialog();
    else
      engine::log::info("Shop: not enough coins and no dialog to tell it");
    return 0;
  }
  player->setCoins(player->coins - n * price);
  if (bMsg) tellSpent(n * price);
  return n;
}
