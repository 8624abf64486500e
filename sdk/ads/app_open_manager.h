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

  ZnSDK::Ad::ADType ADType() const override { return m_ADType; }
  float RequestAdCDTime() const override { return m_RequestAdCDTime; }
  const std::vector<float>& LoadTimes() const override { return m_LoadTimes; }

  void ShowOpenAd(const std::string& adPos);

private:
  static engine::Routine Poll(std::weak_ptr<ZnSDK::Ad::AdManagerBase> manager);

  ZnSDK::Ad::ADType m_ADType = ZnSDK::Ad::ADType::Itt;
  float m_RequestAdCDTime = 0.0f;
  std::vector<float> m_LoadTimes{20.0f, 30.0f, 30.0f, 30.0f, 30.0f, 60.0f};
};
