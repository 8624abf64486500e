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

  Ad::ADType ADType() const override { return m_ADType; }
  float RequestAdCDTime() const override { return m_RequestAdCDTime; }
  const std::vector<float>& LoadTimes() const override { return m_LoadTimes; }
  void set_ADType(Ad::ADType value) { m_ADType = value; }
  void set_RequestAdCDTime(float value) { m_RequestAdCDTime = value; }
  void set_LoadTimes(std::vector<float> value) { m_LoadTimes = std::move(value); }

  void ShowInterstitial(const std::string& adPos, Action showNextAction, StateAction adStateAction,
                        bool isNoFillShowSelfAd, float showInterstitialCDTime);
  void AdStateHandlerInterstitial(Ad::AdState adState, IAd* ad);

protected:
  InterstitialManagerBase(bool isLoadedShow, bool isLoadAdAtClose);
  // Builds the chain, numbering unit `index` as index * 2 + numberOffset.
  void BuildChain(const std::vector<std::string>& ids, int numberOffset, bool isNpa);

private:
  Ad::ADType m_ADType = Ad::ADType::Itt;
  float m_RequestAdCDTime = 0.0f;
  std::vector<float> m_LoadTimes{20.0f, 30.0f, 30.0f, 30.0f, 30.0f, 60.0f};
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
