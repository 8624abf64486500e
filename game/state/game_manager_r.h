#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

// The game manager: the stored progress flags that are not part of the player's profile, the
// current mission's flags and coins. One per run, in GameR::gameManager. Main thread only.
// NOTE: the mission start and the clearing of a previous mission come with the mission code.
class GameManagerR {
public:
  // Loads the stored flags; on the very first start of the app, lifts a look sensitivity
  // below 0.2 to 0.5.
  GameManagerR();

  bool bGameOver = false;
  bool bWin = false;
  bool bStartedGame = false;
  engine::Ref<engine::GameObject> gui;
  // Coins earned in the current mission.
  static int rewardCoins;
  int ydcount = 0;
  int playCount = 0;
  bool guidePlay = true;
  int guidedPlayStep = 0;
  bool guideMenu = true;
  int guidedMenuStep = 0;
  bool bStartGift = false;
  bool bRecommandWp = false;

  static constexpr const char* YDSTR = "YDSTR";
  static constexpr const char* PLAY_COUNT = "PLAYER_COUNT";
  static constexpr const char* STARTED_GAME = "STARTED_GAME2";
  static constexpr const char* GUIDE_PLAY_STR = "GUIDE_PLAY_STR";
  static constexpr const char* GUIDED_PLAY_STEP_STR = "GUIDED_PLAY_STEP_STR";
  static constexpr const char* GUIDE_MENU_STR = "GUIDE_MENU_STR";
  static constexpr const char* GUIDED_MENU_STEP_STR = "GUIDED_MENU_STEP_STR";
  static constexpr const char* BOOL_START_GIFT = "BOOL_START_GIFT";
  static constexpr const char* BOOL_RECOMMAND_WP = "BOOL_RECOMMAND_WP";

  // The counter is stored only up to 7; beyond that memory runs ahead of the store.
  void AddYDCount();
  void SetbGameOver(bool value) { bGameOver = value; }
  void SetbWin(bool value) { bWin = value; }

  int PlayCount() const { return playCount; }
  void set_PlayCount(int value);
  bool GuidePlay() const { return guidePlay; }
  void set_GuidePlay(bool value);
  int GuidedPlayStep() const { return guidedPlayStep; }
  void set_GuidedPlayStep(int value);
  bool GuideMenu() const { return guideMenu; }
  void set_GuideMenu(bool value);
  int GuidedMenuStep() const { return guidedMenuStep; }
  void set_GuidedMenuStep(int value);
  bool BStartGift() const { return bStartGift; }
  void set_BStartGift(bool value);
  bool BRecommandWp() const { return bRecommandWp; }
  void set_BRecommandWp(bool value);
};
