#pragma once

#include <functional>

#include "sdk/ads/ad_manager_base.h"

namespace ZnSDK::Ad {

// The interstitial format: no request cooldown, the reload table {20, 30, 30, 30, 30, 60}, and
// ShowInterstitial with its show cooldown, its waiting overlay and the caller's after-action,
// which runs exactly once per accepted call.
class InterstitialManagerBase : public AdManagerBase {
public:
  using Action = std::function<void()>;
  using StateAction = std::function<void(Ad::AdState)>;

  void ShowInterstitial(const std::string& adPos, Action showNextAction, StateAction adStateAction,
                        bool isNoFillShowSelfAd, float showInterstitialCDTime);
  void AdStateHandlerInterstitial(Ad::AdState adState, IAd* ad);

protected:
  InterstitialManagerBase(bool isLoadedShow, bool isLoadAdAtClose);

private:
  double m_PreShowInterstitialTime = kLowest;
  Action m_ShowNextAction;
  StateAction m_AdStateAction;
};

// Interstitials from InterstitialAdID1 and InterstitialAdID2, numbered 0 and 2.
class InterstitialManager : public InterstitialManagerBase {
public:
  InterstitialManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa);
};

// Interstitials from InterstitialAdID2, numbered 1.
class InterstitialManager2 : public InterstitialManagerBase {
public:
  InterstitialManager2(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa);
};

} // namespace ZnSDK::Ad
