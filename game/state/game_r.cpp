/*
 * Holds the game's shared state and brings it up. Creating the component runs awake(), which calls
 * StartUp: it starts the kit, installs the reward receiver, then builds the managers and the
 * player record in a fixed order. Each of those is built only if it is still missing, so returning
 * to the menu scene keeps them. The setters here change the static value and the store together,
 * and AddCoins applies coin grants to the player record.
 */
#include "game/state/game_r.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/platform/screen.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/load_op.h"
#include "engine/scene/world.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_sound_res_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"
#include "game/state/player_prefs.h"
#include "game/state/prop_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_mgr.h"
#include "services/game_imp.h"
#include "services/game_zn.h"
#include "services/sdk_imp.h"
#include "ui/ingame/show_message.h"
#include "ui/menus/store.h"

using Persist::PlayerPrefs;

// These start out zeroed, not at the defaults of a run. resetStatics must run first: a zero in
// isAutoFire or isPlayedGame means a switch already read as off, so the store would not be
// consulted.
GameState GameR::gameState{};
std::shared_ptr<engine::LoadOp> GameR::async;
bool GameR::bSound{};
float GameR::sensitivityValue{};
float GameR::smoothSpeed{};
float GameR::fov{};
float GameR::fovmin{};
float GameR::fovmax{};
GameState GameR::playBackMenuFrom{};
bool GameR::bShowedFirstAd{};
int GameR::isAutoFire{};
int GameR::isPlayedGame{};
std::unique_ptr<MapManagerR> GameR::mapManager;
std::unique_ptr<WeaponManagerR> GameR::weaponManager;
std::unique_ptr<PropManagerR> GameR::propManager;
std::unique_ptr<ModeManagerR> GameR::modeManager;
std::unique_ptr<GameManagerR> GameR::gameManager;
engine::Ref<GameSoundResR> GameR::gameSoundRes;

void GameR::resetStatics() {
  gameState = GameState::MENU;
  async.reset();
  bSound = true;
  sensitivityValue = 0.65f;
  smoothSpeed = 0.5f;
  fov = 30;
  fovmin = 5;
  fovmax = 50;
  playBackMenuFrom = GameState::NONE;
  bShowedFirstAd = false;
  isAutoFire = -1;
  isPlayedGame = -1;
  mapManager.reset();
  weaponManager.reset();
  propManager.reset();
  modeManager.reset();
  gameManager.reset();
  gameSoundRes.reset();
}

namespace {

// The start-up's steps show in the runner's trace.
void trace(const std::string& step) {
  if (engine::World::get().trace()) engine::log::trace("GameR: " + step);
}

} // namespace

void GameR::describe(engine::ClassBuilder<GameR>& c) {
  c.method("AddCoins", &GameR::AddCoins);
}

void GameR::awake() {
  StartUp();
}

void GameR::StartUp() {
  // One save for the whole start-up instead of one per first-run value.
  PlayerPrefs::DeferredFlush deferred;
  // The kit starts once per run; later calls return at once.
  ZnSDK::SDKMgr::Instance()->InitSDK(std::make_shared<SDKImp>(),
                                     ZnSDK::Config::SDKConfig::Instance());
  trace("kit started");

  GameZn::packageName = packageName;
  trace("package id " + GameZn::packageName);

  auto receiver = std::make_shared<GameImp>();
  // Unlike the managers, a new receiver is installed on every call.
  receiver->SetInterface(receiver);
  trace("reward receiver installed");

  engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);
  trace("screen kept awake");

  if (!mapManager) {
    mapManager = std::make_unique<MapManagerR>();
    int unlocked = 0;
    for (auto& map : mapManager->maps) unlocked += map->active ? 1 : 0;
    trace("MapManagerR created, " + engine::text::formatInt(unlocked) + " of " +
          engine::text::formatInt(static_cast<long long>(mapManager->maps.size())) +
          " maps unlocked");
  }
  if (!weaponManager) {
    weaponManager = std::make_unique<WeaponManagerR>();
    trace("WeaponManagerR created with " +
          engine::text::formatInt(static_cast<long long>(weaponManager->weapons.size())) +
          " weapons");
  }
  if (!propManager) {
    propManager = std::make_unique<PropManagerR>();
    trace("PropManagerR created with " +
          engine::text::formatInt(static_cast<long long>(propManager->allProps.size())) + " items");
  }
  // Needs mapManager, whose maps the loop walks to ask for one level per index. Three maps at
  // levels 2, 0 and 1 are traced as "2,0,1".
  if (!modeManager) {
    modeManager = std::make_unique<ModeManagerR>();
    std::string levels;
    for (size_t i = 0; i < mapManager->maps.size(); ++i)
      levels += (i ? "," : "") +
                engine::text::formatInt(modeManager->getSniperModeLevel(static_cast<int>(i)));
    trace("ModeManagerR created, sniper levels " + levels);
  }

  if (!gameManager) {
    sensitivityValue = 0.5f;
    smoothSpeed = 0.5f;
    // Has to be loaded before GameManagerR is constructed, since its constructor tests this value
    // and may raise it to 0.5.
    sensitivityValue = PlayerPrefs::GetFloat(sensitivityKey, 0.5f);
    smoothSpeed = PlayerPrefs::GetFloat(smoothSpeedKey, 0.5f);
    gameManager = std::make_unique<GameManagerR>();
    trace("GameManagerR created, sensitivity " + engine::text::formatFloat(sensitivityValue));
  }

  // Without this check, a return to the menu would replace the live record with a freshly
  // initialised one.
  if (!PlayerRManager::player) {
    PlayerRManager::player = std::make_unique<PlayerR>();
    PlayerRManager::player->initPlayer();
    PlayerR& p = *PlayerRManager::player;
    trace("PlayerR loaded with " + engine::text::formatInt(p.coins) + " coins, guns " +
          engine::text::formatInt(p.curSelectedMainGun) + "/" +
          engine::text::formatInt(p.curSelectedSubGun) + ", defence level " +
          engine::text::formatInt(p.deflevel()));
  }
}

// Inside StartUp the save is held back by its DeferredFlush; elsewhere each call asks for one of
// its own.
void GameR::SetSensitivityValue(float value) {
  sensitivityValue = value;
  PlayerPrefs::SetFloat(sensitivityKey, value);
  PlayerPrefs::Flush();
}

void GameR::SetSmoothSpeed(float value) {
  smoothSpeed = value;
  PlayerPrefs::SetFloat(smoothSpeedKey, value);
  PlayerPrefs::Flush();
}

bool GameR::IsAutoFire() {
  // The store is read only while the cache holds -1. A stored 1 means on, and other numbers count
  // as off.
  if (isAutoFire == -1) isAutoFire = engine::preferences().getInt(isAutoFireStr, 0);
  return isAutoFire == 1;
}

void GameR::set_IsAutoFire(bool value) {
  isAutoFire = value ? 1 : 0;
  engine::preferences().setInt(isAutoFireStr, isAutoFire);
}

bool GameR::IsPlayedGame() {
  if (isPlayedGame == -1) isPlayedGame = engine::preferences().getInt(isPlayedGameStr, 0);
  return isPlayedGame == 1;
}

void GameR::set_IsPlayedGame(bool value) {
  isPlayedGame = value ? 1 : 0;
  engine::preferences().setInt(isPlayedGameStr, isPlayedGame);
}

void GameR::AddCoins(const std::string& text) {
  auto n = engine::text::parseInt(text);
  if (!n) {
    engine::log::warning("GameR: AddCoins ignored \"" + text + "\", not a decimal int");
    return;
  }
  PlayerR* player = PlayerRManager::player.get();
  if (!player) {
    engine::log::warning("GameR: AddCoins before the player record exists");
    return;
  }
  // The sum is taken in 64 bits so it cannot overflow before the clamp: 2147483000 coins plus 1000
  // becomes 2147483647. Negative grants pass as well, and 100 coins minus 150 ends at 0.
  int64_t total = static_cast<int64_t>(player->coins) + *n;
  total = std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max());
  player->setCoins(static_cast<int>(total));
  if (auto* toast = ShowMessage::msg.get())
    toast->showMsg("Got " + engine::text::formatInt(*n) + " Coins.");
  // The store is refreshed only while the scene with build index 0 is active, and only when a
  // store exists.
  if (engine::World::get().activeScene().buildIndex == 0)
    if (auto* store = Store::storeScript.get()) store->UpdateStore();
}
