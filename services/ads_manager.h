#pragma once

#include <functional>
#include <string>

#include "engine/scene/sequence.h"

// The door through which the game's screens ask for advertisements: it records the reward code
// (and an extra action) before a rewarded advertisement and passes every request on to the kit
// with the game's fixed arguments. Holds no state of its own. Main thread only.
class AdsManager {
public:
  using Action = std::function<void()>;
  static constexpr const char* kTimeOutTips = "Ad Load Failed, Please Try Again Later!";
  static constexpr float kFullAdsCDTime = 1.0f;

  // `code` is a RewardItem value, or -1 for the default coins; `rewardItem` is for logs only.
  // Every request replaces the pending extra action: only this form's `action` survives it.
  static void ShowRewardAds(int code, const std::string& rewardItem);
  // `action` runs once after the grant, and not at all once its scene has been left; a caller
  // whose dialog may close first captures a reference that reads as gone.
  static void ShowRewardAds(Action action, int code, const std::string& rewardItem);
  // The default coins.
  static void ShowRewardAds(const std::string& rewardItem);

  static void ShowBanner();
  static void HideBanner();
  // `action` runs exactly once: after the interstitial, or at once when none is shown (within
  // 1 s of the last one, nothing loaded, the kit not started). `bNoAdzn` changes nothing.
  static void ShowFullAds(Action action, bool bNoAdzn);
  static void ShowFullAdsNoAdZn(Action action);

  static void SetResumeAd(bool b);
  // Waits one frame, then runs `action` when set.
  static engine::Routine IERewardAction(Action action);
  static void ShowAdsZn() {}
  static void ShowAdsExitZn() {}

private:
  static void ShowReward(const std::string& rewardItem);
};
