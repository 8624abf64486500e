#pragma once

#include "sdk/ads/ad_manager_base.h"

namespace ZnSDK::Ad {

// The banner format: a 30 s request cooldown and the reload table {30, 30, 60}. A banner shown
// once stays the manager's current banner until HideAd.
class BannerManagerBase : public AdManagerBase {
public:
  void ShowBanner(const std::string& adPos, bool isNoFillShowSelfAd);

protected:
  BannerManagerBase(bool isLoadedShow, bool isLoadAdAtClose);
};

// The main banner slot, from the configured BannerID1.
class BannerManager : public BannerManagerBase {
public:
  BannerManager(bool isLoadedShow, engine::AdSize size, engine::AdPosition position,
                bool isLoadAdAtClose, bool isNpa);
};

// The second banner slot, from the configured BannerID2_1.
class BannerManager2 : public BannerManagerBase {
public:
  BannerManager2(bool isLoadedShow, engine::AdSize size, engine::AdPosition position,
                 bool isLoadAdAtClose, bool isNpa);
};

} // namespace ZnSDK::Ad
