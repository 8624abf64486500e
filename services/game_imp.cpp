#include "services/game_imp.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/text.h"
#include "engine/scene/world.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/guns.h"
#include "game/state/prop_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "services/ads_ids.h"
#include "services/reward_item.h"
#include "ui/ingame/continue_ui.h"
#include "ui/ingame/free_m_or_g_ui.h"
#include "ui/ingame/over_ui.h"
#include "ui/ingame/play_ui.h"
#include "ui/menus/defense_ui.h"
#include "ui/menus/get_msg.h"
#include "ui/menus/map_dlg.h"
#include "ui/menus/recommend_ui.h"
#include "ui/menus/store.h"
#include "ui/menus/wp_recommend.h"

int GameImp::fr{};

namespace {

int sceneIndex() {
  return engine::World::get().activeScene().buildIndex;
}

// The menu scene "UI2" is scene 0; every map scene comes after it.
bool inMapScene() {
  return sceneIndex() > 0;
}

void refreshHud() {
  if (PlayUI* ui = PlayUI::playUIScript.get()) ui->updatePlayData();
}

// The store whose weapon tab the weapon rewards show; none without that tab.
Store* weaponTab() {
  Store* store = Store::storeScript.get();
  return store && store->weapon ? store : nullptr;
}

void refreshStore() {
  if (Store* store = Store::storeScript.get()) store->UpdateStore();
}

// The grant of this code lives in a screen that is not open: the request came from a screen
// of a scene that is gone, or the loaded scene has no such screen.
void noScreen(int code, const char* screen) {
  engine::log::warning("GameImp: reward " + engine::text::formatInt(code) + " needs " + screen +
                       ", which is not open; nothing granted");
}

} // namespace

void GameImp::resetStatics() {
  fr = -1;
}

void GameImp::Reward(const std::string& rewardItem) {
  engine::log::info("GameImp: Reward " + engine::text::formatInt(fr) + " \"" + rewardItem + "\"");
  switch (static_cast<RewardItem>(fr)) {
  case RewardItem::Revive:
    if (ContinueUI* offer = ContinueUI::continueUIScript.get())
      offer->ContinueGame();
    else
      noScreen(fr, "ContinueUI");
    break;
  case RewardItem::GetFreeMorG:
    if (FreeMOrGUI* offer = FreeMOrGUI::freeMOrGUIScript.get())
      offer->GetFreeMorG();
    else
      noScreen(fr, "FreeMOrGUI");
    break;
  case RewardItem::UnlockMap:
    if (MapDlg* dialog = MapDlg::mapDlgScript.get())
      dialog->Reward();
    else
      noScreen(fr, "MapDlg");
    break;
  case RewardItem::Grenade:
    AddGrenades(3);
    break;
  case RewardItem::Medical:
    AddMedicals(3);
    break;
  case RewardItem::WpRecommend:
    if (WpRecommend* dialog = WpRecommend::wpRecommendScript.get())
      dialog->Reward();
    else
      noScreen(fr, "WpRecommend");
    break;
  case RewardItem::RecommendUI:
    if (RecommendUI* screen = RecommendUI::recommendUIScript.get())
      screen->Reward();
    else
      noScreen(fr, "RecommendUI");
    break;
  case RewardItem::WpFromStore:
    if (Store* store = weaponTab())
      store->RewardWp();
    else
      noScreen(fr, "the store's weapon tab");
    break;
  case RewardItem::Defense:
    AddDefense();
    break;
  case RewardItem::RewardX10Coins:
    AddRoundCoins();
    break;
  case RewardItem::TryGun:
    if (WpRecommend* dialog = WpRecommend::wpRecommendScript.get())
      dialog->TryGun();
    else
      noScreen(fr, "WpRecommend");
    break;
  case RewardItem::TryGunFromStore:
    if (Store* store = weaponTab())
      store->TryGun();
    else
      noScreen(fr, "the store's weapon tab");
    break;
  default:
    AddDefaultCoins();
    break;
  }
  // Taken out before it runs: the action may ask for the next advertisement itself.
  if (auto action = std::exchange(rewardAction, nullptr)) action();
}

void GameImp::AddGrenades(int count) {
  if (!GameR::propManager || !GameR::weaponManager) {
    engine::log::warning("GameImp: AddGrenades before the tables exist");
    return;
  }
  if (PropR* grenade = GameR::propManager->getCurSelectedGrenades())
    grenade->setCount(engine::mathf::saturatingAdd(count, grenade->count), false);
  if (WeaponR* inHand = GameR::weaponManager->GetWeapon(static_cast<int>(GUNS::BOMB)))
    inHand->setClips(engine::mathf::saturatingAdd(count, inHand->clips), false);
  engine::log::info("GameImp: AddGrenades in scene " + engine::text::formatInt(sceneIndex()));
  if (inMapScene()) {
    refreshHud();
    PlayUI* ui = PlayUI::playUIScript.get();
    if (ui && GameR::weaponManager->getCurSelectedGun() == static_cast<int>(GUNS::BOMB))
      ui->UpdateClips();
  }
  GetMsg::Open(Good::BOMB, count);
}

void GameImp::AddMedicals(int count) {
  if (!GameR::propManager) {
    engine::log::warning("GameImp: AddMedicals before the tables exist");
    return;
  }
  PropR* medical = GameR::propManager->medical;
  medical->setCount(engine::mathf::saturatingAdd(count, medical->count), false);
  if (inMapScene())
    refreshHud();
  else
    refreshStore();
  GetMsg::Open(Good::Medical, count);
}

void GameImp::AddDefaultCoins() {
  PlayerR* player = PlayerRManager::player.get();
  if (!player) {
    engine::log::warning("GameImp: default coins before the player record exists");
    return;
  }
  player->setCoins(engine::mathf::saturatingAdd(player->coins, AdsIds::rewardCount));
  GetMsg::Open(Good::Coin, AdsIds::rewardCount);
  if (inMapScene())
    refreshHud();
  else
    refreshStore();
}

// One defence level, granted by the screen the request came from: the defence offer dialog or
// the store's defence tab. Any other open screen means the request is stale.
void GameImp::AddDefense() {
  GameState state = GameR::gameState;
  if (state != GameState::DEFENSEDLG && state != GameState::DEFENSE) {
    engine::log::info("GameImp: reward 9 outside the defence screens; nothing granted");
    return;
  }
  PlayerR* player = PlayerRManager::player.get();
  if (!player) return;
  // The screen grants the level with its own refresh; without it the level is still granted.
  if (state == GameState::DEFENSEDLG) {
    if (DefenseUI* dialog = DefenseUI::defenseUIScript.get()) {
      dialog->Reward();
      return;
    }
  } else if (Store* store = Store::storeScript.get()) {
    store->RewardDefense();
    return;
  }
  player->setDefLevel(player->deflevel() + 1);
}

// Five times the last mission's coins, the result screen's offer; stale once the mission's
// scene is gone.
void GameImp::AddRoundCoins() {
  if (!inMapScene()) {
    noScreen(fr, "OverUI");
    return;
  }
  if (OverUI* over = OverUI::overUIScript.get()) {
    over->Reward();
    return;
  }
  // A map scene without the result screen: the coins alone.
  PlayerR* player = PlayerRManager::player.get();
  if (!player) return;
  int64_t bonus = static_cast<int64_t>(GameManagerR::rewardCoins) * 5;
  bonus = std::clamp<int64_t>(bonus, std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<int32_t>::max());
  player->setCoins(engine::mathf::saturatingAdd(player->coins, static_cast<int32_t>(bonus)));
}
