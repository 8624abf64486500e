#include "game/state/game_manager_r.h"

#include "engine/scene/world.h"
#include "game/state/game_r.h"
#include "game/state/player_prefs.h"

using Persist::PlayerPrefs;

int GameManagerR::rewardCoins = 0;

namespace {

const bool kReset = [] {
  engine::World::registerStaticReset([] { GameManagerR::rewardCoins = 0; });
  return true;
}();

void storeInt(const char* key, int& field, int value) {
  field = value;
  PlayerPrefs::SetInt(key, value);
  PlayerPrefs::Flush();
}

void storeBool(const char* key, bool& field, bool value) {
  field = value;
  PlayerPrefs::SetBool(key, value);
  PlayerPrefs::Flush();
}

} // namespace

GameManagerR::GameManagerR() {
  guidePlay = true;
  guideMenu = true;
  ydcount = PlayerPrefs::GetInt(YDSTR, 0);
  guidePlay = PlayerPrefs::GetBool(GUIDE_PLAY_STR, true);
  guidedPlayStep = PlayerPrefs::GetInt(GUIDED_PLAY_STEP_STR, 0);
  guideMenu = PlayerPrefs::GetBool(GUIDE_MENU_STR, true);
  guidedMenuStep = PlayerPrefs::GetInt(GUIDED_MENU_STEP_STR, 0);
  playCount = PlayerPrefs::GetInt(PLAY_COUNT, 0);
  bStartGift = PlayerPrefs::GetBool(BOOL_START_GIFT, false);
  bRecommandWp = PlayerPrefs::GetBool(BOOL_RECOMMAND_WP, false);
  bStartedGame = PlayerPrefs::GetBool(STARTED_GAME, false);
  if (!bStartedGame) {
    if (GameR::sensitivityValue < 0.2f) GameR::SetSensitivityValue(0.5f);
    // Reaches the disk with the next save; this run still counts as the first.
    PlayerPrefs::SetBool(STARTED_GAME, true);
  }
}

void GameManagerR::AddYDCount() {
  ydcount += 1;
  if (ydcount <= 7) {
    PlayerPrefs::SetInt(YDSTR, ydcount);
    PlayerPrefs::Flush();
  }
}

void GameManagerR::set_PlayCount(int value) {
  storeInt(PLAY_COUNT, playCount, value);
}
void GameManagerR::set_GuidePlay(bool value) {
  storeBool(GUIDE_PLAY_STR, guidePlay, value);
}
void GameManagerR::set_GuidedPlayStep(int value) {
  storeInt(GUIDED_PLAY_STEP_STR, guidedPlayStep, value);
}
void GameManagerR::set_GuideMenu(bool value) {
  storeBool(GUIDE_MENU_STR, guideMenu, value);
}
void GameManagerR::set_GuidedMenuStep(int value) {
  storeInt(GUIDED_MENU_STEP_STR, guidedMenuStep, value);
}
void GameManagerR::set_BStartGift(bool value) {
  storeBool(BOOL_START_GIFT, bStartGift, value);
}
void GameManagerR::set_BRecommandWp(bool value) {
  storeBool(BOOL_RECOMMAND_WP, bRecommandWp, value);
}
