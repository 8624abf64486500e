/*
 * Shows the player's coin count in a dialog while the game state is NOCOINS. onEnable() makes the
 * dialog's copy, and start() then installs the click row, publishes the static, hooks into the
 * shop and finds the label inside the copy. Open() reaches Show() through the static, and a
 * finished "Watch" comes back to refresh the count.
 */
#include "ui/menus/no_coins.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_r.h"
#include "services/ads_manager.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/shop.h"
#include "ui/menus/panel_all.h"

engine::Ref<NoCoins> NoCoins::noCoinsScript;

namespace {

// Drops the result of Open() to fit the shop's hook, so a missing dialog leaves just a log line.
void openFromShop() {
  if (!NoCoins::Open()) engine::log::info("Shop: not enough coins and no dialog to tell it");
}

} // namespace

void NoCoins::resetStatics() {
  noCoinsScript.reset();
}

void NoCoins::route() {
  BtnClick::setScreenHandler(GameState::NOCOINS, [] {
    // The static is looked up at the click, not captured, so the row may outlive the dialog that
    // installed it.
    if (NoCoins* dialog = NoCoins::noCoinsScript.get()) dialog->NoCoinsBtnResponse();
  });
}

void NoCoins::describe(engine::ClassBuilder<NoCoins>& c) {
  c.method("NoCoinsBtnResponse", &NoCoins::NoCoinsBtnResponse)
      .method("RewardCallBack", &NoCoins::RewardCallBack);
}

void NoCoins::onEnable() {
  // Enabling the component again keeps the copy that is already there.
  if (!noCoinsObj) noCoinsObj = PanelAll::InstantiateDialog(kTemplate, gameObject());
}

void NoCoins::start() {
  route();
  noCoinsScript = this;
  Shop::noCoinsDialog = openFromShop;
  if (engine::GameObject* copy = noCoinsObj.get()) {
    if (engine::GameObject* label = copy->findChild("NoCoins/CoinsCount"))
      coins = label->get<engine::Label>();
    copy->setActive(false);
  }
}

void NoCoins::onDestroy() {
  if (noCoinsScript.get() == this) noCoinsScript.reset();
}

bool NoCoins::Open() {
  NoCoins* dialog = noCoinsScript.get();
  if (!dialog) return false;
  dialog->Show(true);
  return true;
}

void NoCoins::Show(bool bShow) {
  if (bShow) {
    preGameState = GameR::gameState;
    GameR::gameState = GameState::NOCOINS;
    UpdateNoCoins();
  } else if (GameR::gameState == GameState::NOCOINS) {
    // Another dialog that opened meanwhile keeps its own state.
    GameR::gameState = preGameState;
  }
  if (engine::GameObject* copy = noCoinsObj.get()) copy->setActive(bShow);
}

void NoCoins::UpdateNoCoins() {
  engine::Label* label = coins.get();
  PlayerR* player = PlayerRManager::player.get();
  if (label && player) label->setText(std::to_string(player->coins));
}

void NoCoins::RewardCallBack() {
  UpdateNoCoins();
}

void NoCoins::NoCoinsBtnResponse() {
  const std::string& name = BtnClick::btnname;
  if (name == "Close") {
    Show(false);
  } else if (name == "Watch") {
    // The advertisement may end after the dialog is gone, so the callback holds a Ref and checks
    // it instead of using a bare pointer.
    engine::Ref<NoCoins> self(this);
    AdsManager::ShowRewardAds(
        [self] {
          if (NoCoins* dialog = self.get()) dialog->RewardCallBack();
        },
        -1, "Default");
  }
}
