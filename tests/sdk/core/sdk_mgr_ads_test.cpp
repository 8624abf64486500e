/*
 * Exercises the ad calls of the SDKMgr facade against a scripted ad client. startKit sets the unit
 * ids and the interstitial's script, starts the kit and moves the clock on so that the first ads
 * load; the tests then call the facade and watch the banner view, the callbacks or the app-open
 * overlay. One test leaves startKit out to pin down what the calls do before the start. Facade and
 * ad manager are reached through their instances, so the order of calls inside a test matters.
 */
#include <memory>
#include <string>

#include "sdk/ads/ad_mgr.h"
#include "sdk/ads/app_open_manager.h"
#include "sdk/ads/banner.h"
#include "sdk/ads/banner_manager_base.h"
#include "sdk/ads/open_app_loading.h"
#include "sdk/ads/sdk_gdpr_consent_dialog.h"
#include "sdk/core/isdk.h"
#include "sdk/core/sdk_mgr.h"
#include "tests/sdk/ads/ads_fixture.h"

namespace {

using ZnSDK::SDKMgr;

class QuietSDK : public ZnSDK::ISDK {
public:
  void FetchRemoteConfigSuccess(ZnSDK::RemoteConfig::FireBaseRemoteConfig&) override {}
};

class SDKMgrAdsTest : public ads::testing::AdsTest {
protected:
  // Starts the kit with one unit of each format and lets the first ads load.
  void startKit(const engine::AdUnitScript& interstitial = {}) {
    config().set_r_BannerID1("b1");
    config().set_r_InterstitialAdID1("i1");
    config().set_r_RewardedAdID1("r1");
    // The script must be in place before InitSDK, because the first interstitial loads while the
    // clock advances below.
    script("i1", interstitial);
    SDKMgr::Instance()->InitSDK(std::make_shared<QuietSDK>(), config());
    advance(3);
    // The consent dialog is closed only if it is up, so the helper works in both cases.
    if (auto* dialog = world().findFirst<SdkGDPRConsentDialog>()) dialog->Close();
    advance(2);
  }
  // Gives null when there is no banner manager, no current ad or an ad of another type, so the
  // tests assert on it before they dereference it.
  engine::BannerView* bannerView() {
    auto* mgr = ZnSDK::Ad::AdMgr::Instance()->BannerManager();
    auto* banner = mgr ? dynamic_cast<ZnSDK::Ad::Banner*>(mgr->CurShowedAd()) : nullptr;
    return banner ? banner->BannerView().get() : nullptr;
  }
};

TEST_F(SDKMgrAdsTest, BeforeTheKitStartsOnlyTheInterstitialsActionRuns) {
  SDKMgr* mgr = SDKMgr::Instance();
  int next = 0, paid = 0;
  mgr->ShowBanner("", false);
  mgr->HideBanner();
  mgr->ShowBanner_2("", false);
  mgr->HideBanner_2();
  mgr->ShowAppOpen("");
  mgr->ShowReward([&] { ++paid; }, "", false, "tips");
  mgr->ShowInterstitial(
      "", [&] { ++next; }, false, 1.0f);
  EXPECT_EQ(next, 1);
  mgr->ShowInterstitial(
      nullptr, "", [&] { ++next; }, false, 1.0f);
  EXPECT_EQ(next, 2);
  // Both callbacks ran inside their calls; the wait proves that no delayed second run follows.
  advance(10);
  EXPECT_EQ(next, 2);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(client().calls().empty());
}

TEST_F(SDKMgrAdsTest, AnInterstitialThatFailsToOpenLeavesTheBannerShown) {
  engine::AdUnitScript failing;
  failing.failToShow = true;
  startKit(failing);
  ASSERT_NE(bannerView(), nullptr);
  ASSERT_TRUE(bannerView()->isVisible());
  int next = 0;
  SDKMgr::Instance()->ShowInterstitial(
      "", [&] { ++next; }, false, 1.0f);
  advance(6);
  EXPECT_EQ(next, 1);
  ASSERT_NE(bannerView(), nullptr);
  EXPECT_TRUE(bannerView()->isVisible());
}

TEST_F(SDKMgrAdsTest, AnOpenInterstitialHidesTheBannerUntilItCloses) {
  engine::AdUnitScript slow;
  slow.showSeconds = 2.0;
  slow.paidMicros = 1000; // an impression report arrives too
  startKit(slow);
  ASSERT_NE(bannerView(), nullptr);
  SDKMgr::Instance()->ShowInterstitial("", nullptr, false, 1.0f);
  advance(1);
  // One second into a two-second ad the banner is hidden; at three seconds the ad has closed and
  // the banner is back.
  EXPECT_FALSE(bannerView()->isVisible());
  advance(2);
  EXPECT_TRUE(bannerView()->isVisible());
}

TEST_F(SDKMgrAdsTest, RegainingFocusAfterAFullScreenAdReArmsInsteadOfShowing) {
  config().set_IsShowAppOpenAd(true);
  startKit();
  ASSERT_NE(ZnSDK::Ad::AdMgr::Instance()->AppOpenManager(), nullptr);
  // A false flag stands for a full-screen ad that was just shown. The first focus gain sets it to
  // true and shows nothing; the second one finds it true and brings up the overlay.
  AppOpenManager::EnableShow = false;
  world().applicationFocus(true);
  world().stepFrames(1);
  EXPECT_TRUE(AppOpenManager::EnableShow);
  auto overlayShown = [] {
    OpenAppLoading* o = OpenAppLoading::Instance.get();
    return o && o->gameObject()->activeInHierarchy();
  };
  EXPECT_FALSE(overlayShown());
  world().applicationFocus(false);
  world().applicationFocus(true);
  world().stepFrames(1);
  EXPECT_TRUE(overlayShown()) << "nothing loaded: the app-open overlay waits for one";
}

} // namespace
