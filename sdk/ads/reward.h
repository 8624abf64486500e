#pragma once

#include <memory>

#include "engine/platform/full_screen_ad.h"
#include "sdk/ads/ad_base.h"

namespace ZnSDK::Ad {

// One rewarded ad-unit id. It keeps the loaded advertisement until it is shown (a new load
// replaces it) and reports OnAdReward when the user has watched to the reward.
class Reward : public AdBase {
public:
  Reward(int id, std::string adUnitId, bool isNpa);

  Ad::ADType ADType() const override { return m_ADType; }
  bool IsLoadedFromAdInstance() override;
  void CreateAd() override;
  using AdBase::RequestAd;
  void Show(const std::string& adPos) override;
  void Hide() override;

protected:
  void set_ADType(Ad::ADType value) { m_ADType = value; }
  void RequestAd() override;

private:
  void OnLoaded(std::shared_ptr<engine::RewardedAd> ad);
  void RegisterCallbacks(engine::RewardedAd& ad);

  Ad::ADType m_ADType = Ad::ADType::Reward;
  std::shared_ptr<engine::RewardedAd> m_RewardAd;
  // The unit forgets a shown ad, but the client only keeps a weak link to it: it is held here
  // until the next show so that its callbacks still arrive.
  std::shared_ptr<engine::RewardedAd> m_ShownRewardAd;
};

} // namespace ZnSDK::Ad
