/*
 * Passes the outward actions straight to SDKMgr and records the wall phase in GameZn::gameState. A
 * phase call writes the state and its log line first, then hands the caller's action to
 * AdsManager; where SkipsFullAds applies and is true, the action runs here before the call
 * returns. GamePause goes to AdsManager without that test, and GameStart takes no action.
 */
#include "services/game_manager.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "sdk/core/sdk_mgr.h"
#include "services/ads_manager.h"
#include "services/game_zn.h"

// Starts false by zero initialisation; the default of true holds only once resetStatics has run.
bool GameManager::bOrvanRank{};
bool GameManager::bTestMode{};

void GameManager::resetStatics() {
  bOrvanRank = true;
  bTestMode = false;
}

void GameManager::RateGame() {
  ZnSDK::SDKMgr::Rate();
}

void GameManager::ShareOther() {
  ZnSDK::SDKMgr::ShareOther();
}

void GameManager::OpenDownload(const std::string& pName) {
  ZnSDK::SDKMgr::Download(pName);
}

void GameManager::OpenPrivateURL() {
  ZnSDK::SDKMgr::ShowPrivacy();
}

void GameManager::SetGameState(GameStateZn gs) {
  GameZn::gameState = gs;
}

void GameManager::SetPackage(const std::string& pn) {
  GameZn::packageName = pn;
}

// Desktop runs and test mode leave the player without interstitials between phases.
bool GameManager::SkipsFullAds() {
  return engine::Application::isEditor() || bTestMode;
}

void GameManager::GameStart() {
  GameZn::gameState = GameStateZn::MENU;
  engine::log::info("Zn++GameStart");
}

// The action is moved only in the advertisement branch, so the other branch still holds it. The
// test before the call matters because the default argument is empty, and calling an empty
// std::function throws.
void GameManager::LoadGame(Action action) {
  GameZn::gameState = GameStateZn::GAMEPLAY;
  engine::log::info("Zn++LoadGame");
  if (!SkipsFullAds())
    AdsManager::ShowFullAds(std::move(action), false);
  else if (action)
    action();
}

void GameManager::GamePause(Action action) {
  GameZn::gameState = GameStateZn::PAUSE;
  engine::log::info("Zn++GamePause");
  AdsManager::ShowFullAds(std::move(action), false);
}

void GameManager::GameOver(Action action) {
  GameZn::gameState = GameStateZn::GAMEOVER;
  engine::log::info("Zn++GameOver");
  if (!SkipsFullAds())
    AdsManager::ShowFullAds(std::move(action), false);
  else if (action)
    action();
}

void GameManager::BackMenu(Action action) {
  GameZn::gameState = GameStateZn::MENU;
  engine::log::info("Zn++ExitMenu");
  if (!SkipsFullAds())
    AdsManager::ShowFullAds(std::move(action), false);
  else if (action)
    action();
}

// This and ExitGame use ShowFullAdsNoAdZn, where the other phases use ShowFullAds; the skip test
// is the same.
void GameManager::MoreGame(Action action) {
  GameZn::gameState = GameStateZn::MORE;
  engine::log::info("Zn++MoreGame");
  if (!SkipsFullAds())
    AdsManager::ShowFullAdsNoAdZn(std::move(action));
  else if (action)
    action();
}

void GameManager::ExitGame(Action action) {
  GameZn::gameState = GameStateZn::EXIT;
  engine::log::info("Zn++ExitGame");
  if (!SkipsFullAds())
    AdsManager::ShowFullAdsNoAdZn(std::move(action));
  else if (action)
    action();
}
