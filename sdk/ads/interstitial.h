#pragma once

#include <string>

#include "sdk/ads/full_screen_unit.h"

namespace ZnSDK::Ad {

// One interstitial ad-unit id. It keeps the loaded advertisement until it is shown and the shown
// one until its next request, which hands both to DestroyDelay.
class Interstitial : public FullScreenUnit {
public:
  Interstitial(int id, std::string adUnitId, bool isNpa);
};

} // namespace ZnSDK::Ad
