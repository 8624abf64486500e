#pragma once

#include <string>

#include "sdk/ads/full_screen_unit.h"

namespace ZnSDK::Ad {

// One rewarded ad-unit id. It keeps the loaded advertisement until it is shown (a new load
// replaces it) and reports OnAdReward when the user has watched to the reward.
class Reward : public FullScreenUnit {
public:
  Reward(int id, std::string adUnitId, bool isNpa);
};

} // namespace ZnSDK::Ad
