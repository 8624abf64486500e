#pragma once

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

// The game manager: the stored progress flags that are not part of the player's profile, the
// current mission's flags and coins. One per run, in GameR::gameManager. Main thread only.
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
  // No coins before the first mission.
  static void resetStatics();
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

  // Starts the mission of the current game mode in the loaded map scene: clears what a previous
  // mission left, hands over to the mode's mission manager, equips, sets the player's health
  // and the crosshair spread and shows the HUD.
  void StartGame();
  // Dead and live opponents, medical packs and zombies of the scene.
  void ClearAll();
  // Effects and decoys of the scene.
  void ClearEffect();
  void ClearMap();
  // The zombie mission's opening toast: the kill goal of the level in place of every "$".
  static std::string needKillText(int zombieLevel);
  // Puts the player at the start point of the current sniper level on the current map. A map
  // without start points uses point 0; a missing point is logged and nothing moves.
  void SetPlayerPosition();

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
