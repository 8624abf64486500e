#pragma once

#include <functional>
#include <string>

#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"
#include "services/ads_from_resume.h"

// The older ad bridge: static calls of the phone side's ad class. Its interstitials hold the
// click router (bShowAdmobIng) until the phone side reports back or 2 s of real time pass,
// and then run their continuation once. Main thread only.
class Ads : public AdsFromResume {
public:
  using Base = AdsFromResume;
  using Action = std::function<void()>;
  static constexpr double kWatchdogSeconds = 2.0;
  static constexpr double kWatchdogStep = 0.2;

  // The last started bridge; not cleared when its scene goes.
  static engine::Ref<Ads> ads;
  static std::string adsManagerClass;
  static bool bShowAdmobIng;
  // The continuation of the pending interstitial.
  static Action action;
  static bool bShowZnAd;
  static bool HasPlayedGame;
  static bool LoadingAdsShowed;
  static void resetStatics();

  bool hasRewardAds();
  bool hasInterstitialAds();
  void showRewardedVideoAd();
  void showRewardedVideoAd(const std::string& rItem);
  void ShowAdsZn();
  void ShowAdsExitZn();
  void showInterstitialAd(Action act);
  void showInterstitialAdNoAdZn(Action act);
  void displayBanner();
  void hideBanner();

  // Clears the hold and runs the pending continuation once.
  static void SettleFull();

  void start() override;
  void onDestroy() override;
  static void describe(engine::ClassBuilder<Ads>& c);

private:
  void armFull(Action act, const char* method);
  bool callBool(const char* method, const char* label);
  void callVoid(const char* method);
  static engine::Routine Watchdog();

  engine::Seq m_watchdog;
};
