#pragma once

#include <string>

// Store, share and more-games actions by static call, for code that has no kit object at hand.
// The leaderboard, achievement and quest calls have no service behind them. Main thread only.
class Kv3CallAndroid {
public:
  static void rateGame();
  static void ShareOther();
  static void OpenDownload(const std::string& pName);
  static void OpenGooglePlay(const std::string& pName);
  // The more-games panel without its exit button, refreshed every 10 s.
  static void ShowMoreGames();
  static void ShowLeaderboardsRequested(int maxlevel, int type);
  static void ShowAchievementsRequested(int maxlevel);
  static void showQuests(const std::string& quest);
  static bool c();
};
