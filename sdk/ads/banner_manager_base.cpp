#include "sdk/ads/banner_manager_base.h"

#include "engine/core/log.h"
#include "sdk/ads/banner.h"
#include "sdk/core/analytics.h"
#include "sdk/core/event_words.h"
#include "sdk/core/sdk_config.h"

namespace ZnSDK::Ad {

BannerManagerBase::BannerManagerBase(bool isLoadedShow, bool isLoadAdAtClose)
    : AdManagerBase(isLoadedShow, isLoadAdAtClose) {}

void BannerManagerBase::BuildChain(const std::vector<std::string>& ids, engine::AdSize size,
                                   engine::AdPosition position, bool isNpa) {
  std::vector<std::shared_ptr<IAd>> list;
  CreateAds(list, ids, size, position,
            [isNpa](int id, const std::string& adUnitId, engine::AdSize s,
                    engine::AdPosition p) -> std::shared_ptr<IAd> {
              engine::log::info("AD: Banner, AdId:" + std::to_string(id) +
                                ", AdUnitId: " + adUnitId);
              return std::make_shared<Banner>(id, adUnitId, isNpa, s, p);
            });
  AddAds(list);
}

void BannerManagerBase::ShowBanner(const std::string& adPos, bool isNoFillShowSelfAd) {
  Analytics::Analytics::Event({ToString(EventType::AD), ToString(Ad::ADType::Banner),
                               ToString(ZnSDK::AdState::TriggerShow), adPos},
                              {2});
  engine::log::info("AD: Banner, RealtimeSinceStartup: " + FloatText(Now()));
  ShowAd(nullptr, adPos, isNoFillShowSelfAd);
  IAd* shown = CurShowedAd();
  if (shown && shown->IsSelfAd()) {
    if (!isNoFillShowSelfAd) HideAd();
    RequestAd();
  }
  if (!CurShowedAd() && isNoFillShowSelfAd) {
    if (IAd* self = GetSelfAdsAd(Config::SDKConfig::Instance().SelfAds_BannerID())) {
      if (self->AdLoadState() != Ad::AdState::OnAdLoaded) RequestAd(self);
      AdManagerBase::ShowAd(self);
    }
  }
}

BannerManager::BannerManager(bool isLoadedShow, engine::AdSize size, engine::AdPosition position,
                             bool isLoadAdAtClose, bool isNpa)
    : BannerManagerBase(isLoadedShow, isLoadAdAtClose) {
  BuildChain({Config::SDKConfig::Instance().BannerID1()}, size, position, isNpa);
}

BannerManager2::BannerManager2(bool isLoadedShow, engine::AdSize size, engine::AdPosition position,
                               bool isLoadAdAtClose, bool isNpa)
    : BannerManagerBase(isLoadedShow, isLoadAdAtClose) {
  BuildChain({Config::SDKConfig::Instance().BannerID2_1()}, size, position, isNpa);
}

} // namespace ZnSDK::Ad
