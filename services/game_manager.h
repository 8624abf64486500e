#pragma once

#include <functional>
#include <string>

#include "services/game_state_zn.h"

// The game's outward actions (rate, share, store pages, privacy page) and the state calls that
// tell the promotion wall which phase the game is in. Leaderboards and achievements belong to
// no service of this game and do nothing. Main thread only.
class GameManager {
public:
  using Action = std::function<void()>;

  // Read by nobody; kept for the phone side.
  static bool bOrvanRank;
  // Skips the state calls' interstitials, except the pause's.
  static bool bTestMode;

  static void resetStatics();

  static void RateGame();
  static void ShareOther();
  static void OpenDownload(const std::string& pName);
  static void OpenPrivateURL();
  static void ShowLeaderboardsRequested() {}
  static void ShowAchievementsRequested() {}
  static void submitScore(const std::string& /*lbItem*/, int /*score*/) {}
  static void unlockAchievement(const std::string& /*amItem*/) {}
  static void SetGameState(GameStateZn gs);
  static void SetPackage(const std::string& pn);
  static void SetTestMode(bool bTest) { bTestMode = bTest; }
  static void SetbOrvanRank(bool bur) { bOrvanRank = bur; }

  // Each sets the wall phase and logs its line; all but GameStart then ask for an interstitial
  // that runs `action` once it is out of the way.
  static void GameStart();
  static void LoadGame(Action action = nullptr);
  static void GamePause(Action action = nullptr);
  static void GameOver(Action action = nullptr);
  static void BackMenu(Action action = nullptr);
  static void MoreGame(Action action = nullptr);
  static void ExitGame(Action action = nullptr);

private:
  static bool SkipsFullAds();
};
