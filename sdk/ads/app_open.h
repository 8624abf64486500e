#pragma once

#include <string>

#include "sdk/ads/full_screen_unit.h"

namespace ZnSDK::Ad {

// One app-open ad-unit id, shown when the player comes back to the app. Built like the
// interstitial unit; a loaded advertisement never expires on its own.
class AppOpen : public FullScreenUnit {
public:
  AppOpen(int id, std::string adUnitId, bool isNpa);
};

} // namespace ZnSDK::Ad
