/*
 * Sets up the banner format and shows banners, falling back to a self ad when allowed.
 * BannerFormat hands AdMangerBase its timings and a maker for Banner units, and each concrete
 * manager passes one configured id to BuildChain. ShowBanner reports the trigger, lets ShowAd pick
 * a unit, then corrects the outcome by what CurShowedAd holds.
 */
#include "sdk/ads/banner_manager_base.h"

#include "engine/core/log.h"
#include "sdk/ads/banner.h"
#include "sdk/core/analytics.h"
#include "sdk/core/event_words.h"
#include "sdk/core/sdk_config.h"

namespace ZnSDK::Ad {

namespace {

ManagerFormat BannerFormat() {
  return {.type = Ad::ADType::Banner,
          .requestAdCDTime = 30.0f,
          .loadTimes = {30.0f, 30.0f, 60.0f},
          .reloadAtCloseDelay = 0.0,
          .unitWord = "Banner",
          .numberStep = 1,
          .makeUnit = [](int number, const std::string& adUnitId, bool isNpa, engine::AdSize size,
                         engine::AdPosition position) -> std::shared_ptr<IAd> {
            return std::make_shared<Banner>(number, adUnitId, isNpa, size, position);
          }};
}

} // namespace

BannerManagerBase::BannerManagerBase(bool isLoadedShow, bool isLoadAdAtClose)
    : AdManagerBase(BannerFormat(), isLoadedShow, isLoadAdAtClose) {}

void BannerManagerBase::ShowBanner(const std::string& adPos, bool isNoFillShowSelfAd) {
  Analytics::Analytics::Event({ToString(EventType::AD), ToString(Ad::ADType::Banner),
                               ToString(ZnSDK::AdState::TriggerShow), adPos},
                              {2});
  engine::log::info("AD: Banner, RealtimeSinceStartup: " + FloatText(Now()));
  ShowAd(nullptr, adPos, isNoFillShowSelfAd);
  IAd* shown = CurShowedAd();
  // A self ad on screen does not end the search for a network banner: RequestAd runs in both
  // cases. With isNoFillShowSelfAd false the self ad is hidden first; with true it stays up
  // meanwhile.
  if (shown && shown->IsSelfAd()) {
    if (!isNoFillShowSelfAd) HideAd();
    RequestAd();
  }
  // Asks CurShowedAd again instead of reusing shown, because RequestAd may have run in between.
  if (!CurShowedAd() && isNoFillShowSelfAd)
    ShowSelfAd(Config::SDKConfig::Instance().SelfAds_BannerID());
}

BannerManager::BannerManager(bool isLoadedShow, engine::AdSize size, engine::AdPosition position,
                             bool isLoadAdAtClose, bool isNpa)
    : BannerManagerBase(isLoadedShow, isLoadAdAtClose) {
  BuildChain({Config::SDKConfig::Instance().BannerID1()}, 0, isNpa, size, position);
}

BannerManager2::BannerManager2(bool isLoadedShow, engine::AdSize size, engine::AdPosition position,
                               bool isLoadAdAtClose, bool isNpa)
    : BannerManagerBase(isLoadedShow, isLoadAdAtClose) {
  BuildChain({Config::SDKConfig::Instance().BannerID2_1()}, 0, isNpa, size, position);
}

} // namespace ZnSDK::Ad
