#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "sdk/ads/ad_manager_base.h"

namespace ZnSDK::Ad {

// The rewarded format: no request cooldown, the reload table {30, 60}, and ShowReward, which
// shows a loaded unit or waits for one under the loading overlay, and runs the caller's reward
// action at most once, and only when the ad pays. The action goes with the advertisement shown
// for it, so a second ShowReward while the first advertisement is still open pays both.
class RewardManagerBase : public AdManagerBase {
public:
  using Action = std::function<void()>;
  using StateAction = std::function<void(Ad::AdState)>;
  static constexpr float kWaitSeconds = 5.0f;

  void ShowReward(Action rewardAction, const std::string& adPos, StateAction adStateAction,
                  bool isNoFillShowSelfAd, std::optional<std::string> timeOutTips);
  void AdStateHandlerReward(Ad::AdState adState, IAd* ad);

  bool IsWaiting() const { return !m_IsLoadingTimeOut; }
  bool Rewarded() const { return m_Rewarded; }

protected:
  RewardManagerBase(bool isLoadedShow, bool isLoadAdAtClose);

private:
  // The reward action of a shown advertisement: paid by that show's reward; once the show has
  // closed unpaid it waits for a late reward until the next ShowReward.
  struct ShownReward {
    IAd* unit;
    unsigned show;
    Action action;
    bool closed = false;
  };
  std::vector<ShownReward>::iterator FindShown(IAd* ad);

  std::vector<ShownReward> m_ShownRewards;
  bool m_IsHidedSdkLoading = true;
  Action m_RewardAction;
  StateAction m_AdStateAction;
  bool m_Rewarded = false;
  bool m_IsLoadingTimeOut = true;
};

// Rewarded units from RewardedAdID1 and RewardedAdID2.
class RewardManager : public RewardManagerBase {
public:
  RewardManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa);
};

// Rewarded units from RewardedAdID2.
class RewardManager2 : public RewardManagerBase {
public:
  RewardManager2(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa);
};

} // namespace ZnSDK::Ad
