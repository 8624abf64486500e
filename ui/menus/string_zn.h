#pragma once

#include <initializer_list>
#include <string>

// The label texts of the menu screens. "{0}", "{1}", ... mark where a screen puts a value.
class StringZn {
public:
  static const std::string WatchVideoAds;
  static const std::string WatchVideo;
  static const std::string PlayGunOnce;
  static const std::string UnlockGun;
  static const std::string WatchedVideo;
  static const std::string PassedLevel;
  static const std::string UnlockMap;
  static const std::string Coins;
  static const std::string UnlockMapSuccess;
  static const std::string HasWatchedOneRewardAd;
  static const std::string DefenseLevel;
  static const std::string UpgradeToNeed;
  static const std::string AvoidAd;

  // Replaces "{i}" by the i-th argument; a placeholder without an argument stays as written.
  static std::string Format(const std::string& text, std::initializer_list<std::string> args);
  // Integers in plain decimal, without digit grouping.
  static std::string Format(const std::string& text, long long value);
};
