#pragma once

#include <atomic>

#include "sdk/ads/ad_manager_base.h"

// The app-open format: one app-open unit, shown when the player returns to the app. Its log
// lines and events carry the interstitial type. Main thread only, except EnableShow.
class AppOpenManager : public ZnSDK::Ad::AdManagerBase {
public:
  // Cleared by the interstitial and rewarded units on the ad network's thread the moment their
  // ad opens, so the focus regained on the way back shows nothing; the focus handling reads and
  // sets it on the main thread.
  static std::atomic<bool> EnableShow;
  // Open ads may show again; the install and every test reset call it.
  static void resetStatics();
  static constexpr double kPollSeconds = 1.0;

  AppOpenManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa);

  void ShowOpenAd(const std::string& adPos);

private:
  static engine::Routine Poll(std::weak_ptr<ZnSDK::Ad::AdManagerBase> manager);
};
