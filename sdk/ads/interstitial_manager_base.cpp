#include "sdk/ads/interstitial_manager_base.h"

#include "engine/core/log.h"
#include "sdk/ads/interstitial.h"
#include "sdk/ads/sdk_loading.h"
#include "sdk/core/analytics.h"
#include "sdk/core/event_words.h"
#include "sdk/core/sdk_config.h"

namespace ZnSDK::Ad {

InterstitialManagerBase::InterstitialManagerBase(bool isLoadedShow, bool isLoadAdAtClose)
    : AdManagerBase(isLoadedShow, isLoadAdAtClose) {}

void InterstitialManagerBase::BuildChain(const std::vector<std::string>& ids, int numberOffset,
                                         bool isNpa) {
  std::vector<std::shared_ptr<IAd>> list;
  CreateAds(list, ids, engine::AdSize::Banner, engine::AdPosition::Bottom,
            [isNpa, numberOffset](int index, const std::string& adUnitId, engine::AdSize,
                                  engine::AdPosition) -> std::shared_ptr<IAd> {
              engine::log::info("AD: Interstitial, AdId:" + std::to_string(index) +
                                ", AdUnitId: " + adUnitId);
              return std::make_shared<Interstitial>(index * 2 + numberOffset, adUnitId, isNpa);
            });
  AddAds(list);
}

void InterstitialManagerBase::ShowInterstitial(const std::string& adPos, Action showNextAction,
                                               StateAction adStateAction, bool isNoFillShowSelfAd,
                                               float showInterstitialCDTime) {
  Analytics::Analytics::Event({ToString(EventType::AD), ToString(Ad::ADType::Itt),
                               ToString(ZnSDK::AdState::TriggerShow), adPos},
                              {2});
  double now = Now();
  engine::log::info("AD: RealtimeSinceStartup: " + FloatText(now));
  if (now - m_PreShowInterstitialTime >= showInterstitialCDTime) {
    m_ShowNextAction = std::move(showNextAction);
    m_AdStateAction = std::move(adStateAction);
    std::weak_ptr<AdManagerBase> weak = weak_from_this();
    SdkLoading::Show(std::nullopt, 5.0f, [weak] {
      if (auto self = weak.lock())
        static_cast<InterstitialManagerBase&>(*self).AdStateHandlerInterstitial(
            Ad::AdState::OnTimeOutShow, nullptr);
    });
    ShowAd(
        [weak](Ad::AdState state, IAd* ad) {
          if (auto self = weak.lock())
            static_cast<InterstitialManagerBase&>(*self).AdStateHandlerInterstitial(state, ad);
        },
        adPos, isNoFillShowSelfAd);
    if (isNoFillShowSelfAd && !CurShowedAd()) {
      if (IAd* self = GetSelfAdsAd(Config::SDKConfig::Instance().SelfAds_InterstitialAdID())) {
        if (self->AdLoadState() != Ad::AdState::OnAdLoaded) RequestAd(self);
        AdManagerBase::ShowAd(self);
      }
    }
    return;
  }
  std::string cd = FloatText(showInterstitialCDTime);
  engine::log::info("AD: ShowInterstitial at CD time " + cd);
  Analytics::Analytics::Event({ToString(EventType::AD), ToString(Ad::ADType::Itt),
                               ToString(ZnSDK::AdState::Show), "AtCDtime_" + cd, adPos},
                              {3});
  if (showNextAction) showNextAction();
}

void InterstitialManagerBase::AdStateHandlerInterstitial(Ad::AdState adState, IAd*) {
  if (adState == Ad::AdState::OnAdShow) m_PreShowInterstitialTime = Now();
  StateAction stateAction = m_AdStateAction;
  if (stateAction) stateAction(adState);
  switch (adState) {
  case Ad::AdState::OnNoAdLoaded:
  case Ad::AdState::OnAdFailedShow:
  case Ad::AdState::OnAdOpening:
  case Ad::AdState::OnAdDidRecordImpression:
  case Ad::AdState::OnAdClosed:
  case Ad::AdState::OnTimeOutShow: {
    SdkLoading::Hide();
    Action next = std::move(m_ShowNextAction);
    m_ShowNextAction = nullptr;
    if (next) next();
    break;
  }
  default:
    break;
  }
}

InterstitialManager::InterstitialManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa)
    : InterstitialManagerBase(isLoadedShow, isLoadAdAtClose) {
  Config::SDKConfig& config = Config::SDKConfig::Instance();
  BuildChain({config.InterstitialAdID1(), config.InterstitialAdID2()}, 0, isNpa);
}

InterstitialManager2::InterstitialManager2(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa)
    : InterstitialManagerBase(isLoadedShow, isLoadAdAtClose) {
  BuildChain({Config::SDKConfig::Instance().InterstitialAdID2()}, 1, isNpa);
}

} // namespace ZnSDK::Ad
