/*
 * Installs the reward receiver and the package name in awake, then turns two button methods into
 * calls on the last started Ads bridge. A press without a live bridge logs a warning.
 */
#include "services/ads_test.h"

#include <memory>

#include "engine/core/log.h"
#include "services/ads.h"
#include "services/game_imp.h"
#include "services/game_interface.h"
#include "services/game_zn.h"

void AdsTest::describe(engine::ClassBuilder<AdsTest>& c) {
  c.method("FullAdsBtn", &AdsTest::FullAdsBtn).method("RewardAdsBtn", &AdsTest::RewardAdsBtn);
}

void AdsTest::awake() {
  GameInterface::gameInterface = std::make_shared<GameImp>();
  GameZn::packageName = kPackageName;
}

void AdsTest::FullAdsBtn() {
  // With a null action, settling the interstitial just lifts the hold.
  if (Ads* ads = Ads::ads.get())
    ads->showInterstitialAd(nullptr);
  else
    engine::log::warning("AdsTest: no Ads bridge has started");
}

void AdsTest::RewardAdsBtn() {
  if (Ads* ads = Ads::ads.get())
    ads->showRewardedVideoAd();
  else
    engine::log::warning("AdsTest: no Ads bridge has started");
}
