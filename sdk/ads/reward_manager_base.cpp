#include "sdk/ads/reward_manager_base.h"

#include "engine/core/log.h"
#include "sdk/ads/reward.h"
#include "sdk/ads/sdk_loading.h"
#include "sdk/core/sdk_config.h"

namespace ZnSDK::Ad {

namespace {

// A closed rewarded ad is reloaded 2 s later, not at once.
ManagerFormat RewardFormat() {
  return {.type = Ad::ADType::Reward,
          .requestAdCDTime = 0.0f,
          .loadTimes = {30.0f, 60.0f},
          .reloadAtCloseDelay = 2.0,
          .unitWord = "Reward",
          .numberStep = 1,
          .makeUnit = [](int number, const std::string& adUnitId, bool isNpa, engine::AdSize,
                         engine::AdPosition) -> std::shared_ptr<IAd> {
            return std::make_shared<Reward>(number, adUnitId, isNpa);
          }};
}

} // namespace

RewardManagerBase::RewardManagerBase(bool isLoadedShow, bool isLoadAdAtClose)
    : AdManagerBase(RewardFormat(), isLoadedShow, isLoadAdAtClose) {}

void RewardManagerBase::ShowReward(Action rewardAction, const std::string& adPos,
                                   StateAction adStateAction, bool isNoFillShowSelfAd,
                                   std::optional<std::string> timeOutTips) {
  m_RewardAction = std::move(rewardAction);
  m_AdStateAction = std::move(adStateAction);
  m_Rewarded = false;
  m_IsLoadingTimeOut = false;
  m_IsHidedSdkLoading = false;
  std::weak_ptr<AdManagerBase> weak = weak_from_this();
  SdkLoading::Show(std::move(timeOutTips), kWaitSeconds, [weak, isNoFillShowSelfAd] {
    auto locked = weak.lock();
    if (!locked) return;
    auto& self = static_cast<RewardManagerBase&>(*locked);
    self.m_IsLoadingTimeOut = true;
    self.m_IsHidedSdkLoading = true;
    if (isNoFillShowSelfAd && !self.CurShowedAd())
      self.ShowSelfAd(Config::SDKConfig::Instance().SelfAds_RewardedAdID());
  });
  ShowAd(Bind(&RewardManagerBase::AdStateHandlerReward), adPos, isNoFillShowSelfAd);
}

void RewardManagerBase::AdStateHandlerReward(Ad::AdState adState, IAd* ad) {
  switch (adState) {
  case Ad::AdState::OnAdLoaded:
    if (ad && !m_IsLoadingTimeOut && !SdkLoading::IsHide() && IsNotSelfAdAndShow(ad))
      AdManagerBase::ShowAd(ad);
    break;
  case Ad::AdState::OnAdReward: {
    Action reward = std::move(m_RewardAction);
    m_RewardAction = nullptr;
    m_Rewarded = true;
    if (reward) reward();
    break;
  }
  default:
    break;
  }
  StateAction stateAction = m_AdStateAction;
  if (stateAction) stateAction(adState);
  switch (adState) {
  case Ad::AdState::OnAdFailedShow:
  case Ad::AdState::OnAdOpening:
  case Ad::AdState::OnAdDidRecordImpression:
  case Ad::AdState::OnAdClosed:
    if (!m_IsLoadingTimeOut) {
      SdkLoading::Hide();
      m_IsLoadingTimeOut = true;
      m_IsHidedSdkLoading = true;
    }
    break;
  default:
    break;
  }
}

RewardManager::RewardManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa)
    : RewardManagerBase(isLoadedShow, isLoadAdAtClose) {
  Config::SDKConfig& config = Config::SDKConfig::Instance();
  BuildChain({config.RewardedAdID1(), config.RewardedAdID2()}, 0, isNpa);
}

RewardManager2::RewardManager2(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa)
    : RewardManagerBase(isLoadedShow, isLoadAdAtClose) {
  BuildChain({Config::SDKConfig::Instance().RewardedAdID2()}, 0, isNpa);
}

} // namespace ZnSDK::Ad
