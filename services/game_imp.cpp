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
#include "ui/menus/store.h"

int GameImp::fr = -1;

namespace {

const bool kReset = [] {
  engine::World::registerStaticReset([] { GameImp::fr = -1; });
  return true;
}();

int sceneIndex() {
  return engine::World::get().activeScene().buildIndex;
}

// The menu scene "UI2" is scene 0; every map scene comes after it.
bool inMapScene() {
  return sceneIndex() > 0;
}

void refreshHud() {
  // TODO: PlayUI::updatePlayData on PlayUI::playUIScript once the HUD counters exist.
}

void refreshStore() {
  if (Store* store = Store::storeScript.get()) store->UpdateStore();
}

// The grant of this code lives in a screen that is not open: the request came from a screen
// of a scene that is gone, or that screen is not part of the game yet.
void noScreen(int code, const char* screen) {
  engine::log::warning("GameImp: reward " + engine::text::formatInt(code) + " needs " + screen +
                       ", which is not open; nothing granted");
}

} // namespace

void GameImp::Reward(const std::string& rewardItem) {
  engine::log::info("GameImp: Reward " + engine::text::formatInt(fr) + " \"" + rewardItem + "\"");
  switch (static_cast<RewardItem>(fr)) {
  case RewardItem::Revive:
    // TODO: ContinueUI::ContinueGame.
    noScreen(fr, "ContinueUI");
    break;
  case RewardItem::GetFreeMorG:
    // TODO: FreeMOrGUI::GetFreeMorG.
    noScreen(fr, "FreeMOrGUI");
    break;
  case RewardItem::UnlockMap:
    // TODO: MapDlg::Reward.
    noScreen(fr, "MapDlg");
    break;
  case RewardItem::Grenade:
    AddGrenades(3);
    break;
  case RewardItem::Medical:
    AddMedicals(3);
    break;
  case RewardItem::WpRecommend:
    // TODO: WpRecommend::Reward.
    noScreen(fr, "WpRecommend");
    break;
  case RewardItem::RecommendUI:
    // TODO: RecommendUI::Reward.
    noScreen(fr, "RecommendUI");
    break;
  case RewardItem::WpFromStore:
    // TODO: Store::RewardWp once the store's weapon tab exists.
    noScreen(fr, "the store's weapon tab");
    break;
  case RewardItem::Defense:
    AddDefense();
    break;
  case RewardItem::RewardX10Coins:
    AddRoundCoins();
    break;
  case RewardItem::TryGun:
    // TODO: WpRecommend::TryGun.
    noScreen(fr, "WpRecommend");
    break;
  case RewardItem::TryGunFromStore:
    // TODO: Store::TryGun once the store's weapon tab exists.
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
    // TODO: PlayUI::UpdateClips when the grenade is in hand, once the HUD counters exist.
  }
  // TODO: GetMsg::Show(true, Good::BOMB, count) once the item-received dialog exists.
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
  // TODO: GetMsg::Show(true, Good::Medical, count) once the item-received dialog exists.
}

void GameImp::AddDefaultCoins() {
  PlayerR* player = PlayerRManager::player.get();
  if (!player) {
    engine::log::warning("GameImp: default coins before the player record exists");
    return;
  }
  player->setCoins(engine::mathf::saturatingAdd(player->coins, AdsIds::rewardCount));
  // TODO: GetMsg::Show(true, Good::Coin, AdsIds::rewardCount) once the dialog exists.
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
  // TODO: DefenseUI::Reward (jingle, labels, effect) and Store::RewardDefense (defence tab)
  // once those screens exist; until then the level is granted here.
  player->setDefLevel(player->deflevel() + 1);
  if (state == GameState::DEFENSE) refreshStore();
}

// Five times the last mission's coins, the result screen's offer; stale once the mission's
// scene is gone.
void GameImp::AddRoundCoins() {
  if (!inMapScene()) {
    noScreen(fr, "OverUI");
    return;
  }
  PlayerR* player = PlayerRManager::player.get();
  if (!player) return;
  // TODO: OverUI::Reward (with its item-received dialog) once the result screen exists; until
  // then the coins are granted here.
  int64_t bonus = static_cast<int64_t>(GameManagerR::rewardCoins) * 5;
  bonus = std::clamp<int64_t>(bonus, std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<int32_t>::max());
  player->setCoins(engine::mathf::saturatingAdd(player->coins, static_cast<int32_t>(bonus)));
}
