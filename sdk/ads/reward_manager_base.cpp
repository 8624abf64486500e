/*
 * Runs a rewarded show from request to payment. ShowReward stores the caller's callbacks, raises
 * the loading overlay and asks the base manager for a show; AdStateHandlerReward then reacts to
 * the states reported. The reward action moves from m_RewardAction to m_ShownRewards at OnAdShow
 * and leaves it when the reward comes. m_IsLoadingTimeOut is true whenever no wait is running,
 * whether time ran out or an advertisement came up.
 */
#include "sdk/ads/reward_manager_base.h"

#include <algorithm>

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
            // Size and position belong to the shared factory signature; a Reward takes neither.
            return std::make_shared<Reward>(number, adUnitId, isNpa);
          }};
}

} // namespace

RewardManagerBase::RewardManagerBase(bool isLoadedShow, bool isLoadAdAtClose)
    : AdManagerBase(RewardFormat(), isLoadedShow, isLoadAdAtClose) {}

void RewardManagerBase::ShowReward(Action rewardAction, const std::string& adPos,
                                   StateAction adStateAction, bool isNoFillShowSelfAd,
                                   std::optional<std::string> timeOutTips) {
  // A closed show's action waited for a late reward until now; an open one's goes on waiting.
  std::erase_if(m_ShownRewards, [](const ShownReward& r) { return r.closed; });
  // A pending action that never reached a show is replaced here and will not be paid.
  m_RewardAction = std::move(rewardAction);
  m_AdStateAction = std::move(adStateAction);
  m_Rewarded = false;
  m_IsLoadingTimeOut = false;
  m_IsHidedSdkLoading = false;
  // The overlay can outlive this manager, so its callback holds only a weak pointer. The manager
  // must be owned by a shared_ptr; otherwise this pointer is empty and the time-out does nothing.
  std::weak_ptr<AdManagerBase> weak = weak_from_this();
  // With kWaitSeconds at 5, the callback runs at a tap once 5 s have passed, or by itself a little
  // after 7 s, because the overlay shows its tips for 2 s more.
  SdkLoading::Show(std::move(timeOutTips), kWaitSeconds, [weak, isNoFillShowSelfAd] {
    auto locked = weak.lock();
    if (!locked) return;
    auto& self = static_cast<RewardManagerBase&>(*locked);
    // From here on a unit that finishes loading is no longer shown by OnAdLoaded.
    self.m_IsLoadingTimeOut = true;
    self.m_IsHidedSdkLoading = true;
    if (isNoFillShowSelfAd && !self.CurShowedAd())
      self.ShowSelfAd(Config::SDKConfig::Instance().SelfAds_RewardedAdID());
  });
  // This comes last, so that a state reported from inside the call already meets this request's
  // flags and callbacks.
  ShowAd(Bind(&RewardManagerBase::AdStateHandlerReward), adPos, isNoFillShowSelfAd);
}

// Matches the unit and its show number, since one unit can be shown again: an entry for show 3
// does not answer a report of show 4. A null ad looks for show 0, which OnAdShow never records, so
// it finds nothing.
std::vector<RewardManagerBase::ShownReward>::iterator RewardManagerBase::FindShown(IAd* ad) {
  unsigned show = ad ? ad->ShowOfReport() : 0;
  return std::find_if(m_ShownRewards.begin(), m_ShownRewards.end(),
                      [ad, show](auto& r) { return r.unit == ad && r.show == show; });
}

// Settles the reward first, then tells the caller's state action, and takes the overlay down last.
// The caller's state action therefore hears of OnAdReward after the reward has run.
void RewardManagerBase::AdStateHandlerReward(Ad::AdState adState, IAd* ad) {
  switch (adState) {
  case Ad::AdState::OnAdLoaded:
    if (ad && !m_IsLoadingTimeOut && !SdkLoading::IsHide() && IsNotSelfAdAndShow(ad))
      AdManagerBase::ShowAd(ad);
    break;
  case Ad::AdState::OnAdShow:
    // The pending action now belongs to this show; a later ShowReward cannot take it.
    if (ad && ad->ShowOfReport() != 0 && m_RewardAction) {
      m_ShownRewards.push_back({ad, ad->ShowOfReport(), std::move(m_RewardAction)});
      m_RewardAction = nullptr;
    }
    break;
  case Ad::AdState::OnAdReward: {
    Action reward;
    if (auto shown = FindShown(ad); shown != m_ShownRewards.end()) {
      // The entry is erased before the action runs, so a repeated report of the same show pays
      // nothing and the action may itself call ShowReward.
      reward = std::move(shown->action);
      m_ShownRewards.erase(shown);
    } else if (!ad || ad->ShowOfReport() == 0) {
      // A report of no known show pays the pending action.
      reward = std::move(m_RewardAction);
      m_RewardAction = nullptr;
    }
    m_Rewarded = true;
    if (reward) reward();
    break;
  }
  case Ad::AdState::OnAdClosed:
  case Ad::AdState::OnAdFailedShow:
    if (auto shown = FindShown(ad); shown != m_ShownRewards.end()) shown->closed = true;
    break;
  default:
    break;
  }
  // A copy keeps the callable alive if it calls ShowReward, which replaces the member.
  StateAction stateAction = m_AdStateAction;
  if (stateAction) stateAction(adState);
  switch (adState) {
  case Ad::AdState::OnAdFailedShow:
  case Ad::AdState::OnAdOpening:
  case Ad::AdState::OnAdDidRecordImpression:
  case Ad::AdState::OnAdClosed:
    // The first of these states ends the wait; later ones leave the overlay alone, which may by
    // then serve someone else.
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
  // RewardedAdID2 is also the single id of RewardManager2, so the two managers share that ad unit
  // id.
  BuildChain({config.RewardedAdID1(), config.RewardedAdID2()}, 0, isNpa);
}

RewardManager2::RewardManager2(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa)
    : RewardManagerBase(isLoadedShow, isLoadAdAtClose) {
  BuildChain({Config::SDKConfig::Instance().RewardedAdID2()}, 0, isNpa);
}

} // namespace ZnSDK::Ad
