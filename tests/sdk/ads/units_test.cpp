#include <thread>

#include "sdk/ads/app_open.h"
#include "sdk/ads/app_open_manager.h"
#include "sdk/ads/banner.h"
#include "sdk/ads/interstitial.h"
#include "sdk/ads/reward.h"
#include "tests/sdk/ads/ads_fixture.h"

namespace {

using namespace ads::testing;

class AdUnitsTest : public AdsTest {
protected:
  StateLog log;
  // The thread each state reached the handler on.
  std::vector<std::thread::id> threads;
  ZnSDK::Ad::AdStateHandler recordingHandler() {
    return [this](AdState s, ZnSDK::Ad::IAd* ad) {
      threads.push_back(std::this_thread::get_id());
      log.handler()(s, ad);
    };
  }
};

TEST_F(AdUnitsTest, FullScreenUnitsReportTheirLifeOnTheMainThread) {
  struct Case {
    std::string name;
    std::function<std::shared_ptr<ZnSDK::Ad::AdBase>()> make;
    bool reward;
    bool clearsEnableShow;
  };
  std::vector<Case> cases{
      {"itt", [] { return std::make_shared<ZnSDK::Ad::Interstitial>(0, "u-itt", false); }, false,
       true},
      {"reward", [] { return std::make_shared<ZnSDK::Ad::Reward>(0, "u-rew", false); }, true, true},
      {"appopen", [] { return std::make_shared<ZnSDK::Ad::AppOpen>(0, "u-open", false); }, false,
       false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    log = StateLog();
    threads.clear();
    AppOpenManager::EnableShow = true;
    engine::AdUnitScript s;
    s.paidMicros = c.reward ? 1500 : 0;
    client().setDefaultScript(s);
    auto unit = c.make();
    unit->RequestAd(recordingHandler());
    advance(1);
    ASSERT_TRUE(unit->IsLoaded());
    unit->Show("Pos");
    EXPECT_FALSE(unit->IsLoaded());
    advance(2);
    std::vector<AdState> expected{AdState::OnAdLoading, AdState::OnAdLoaded, AdState::OnAdShow,
                                  AdState::OnAdOpening, AdState::OnAdDidRecordImpression};
    if (c.reward) expected.push_back(AdState::OnPaidEvent);
    if (c.reward) expected.push_back(AdState::OnAdReward);
    expected.push_back(AdState::OnAdClosed);
    EXPECT_EQ(log.states, expected);
    for (auto& t : threads) EXPECT_EQ(t, std::this_thread::get_id());
    EXPECT_EQ(AppOpenManager::EnableShow.load(), !c.clearsEnableShow);
    EXPECT_EQ(unit->AdLoadState(), AdState::OnAdClosed);
  }
}

TEST_F(AdUnitsTest, TheKitSideOfEachCallbackRunsOnlyInTheNextFrame) {
  auto unit = std::make_shared<ZnSDK::Ad::Reward>(0, "u-rew", false);
  unit->RequestAd(log.handler());
  // The client answers at the end of the frame the latency ends in; the unit acts one frame
  // later, when the dispatcher drains.
  while (calls("rewarded.load").empty() || client().pendingCount() > 0) frames(1);
  EXPECT_EQ(log.states, std::vector<AdState>{AdState::OnAdLoading});
  EXPECT_TRUE(hasInfo("Rewarded ad loaded with response : { \"Response ID\": \"response-1\", "
                      "\"Mediation Adapter Class Name\": \"simulated\" }"));
  EXPECT_FALSE(hasInfo("AD: Reward AdLoaded, Id:0"));
  frames(1);
  EXPECT_EQ(log.states, (std::vector<AdState>{AdState::OnAdLoading, AdState::OnAdLoaded}));
  EXPECT_TRUE(hasInfo("AD: Reward AdLoaded, Id:0"));
}

TEST_F(AdUnitsTest, ARewardedAdClosedEarlyReportsNoReward) {
  engine::AdUnitScript s;
  s.close = engine::AdUnitScript::Close::BeforeReward;
  script("u-rew", s);
  auto unit = std::make_shared<ZnSDK::Ad::Reward>(0, "u-rew", false);
  unit->RequestAd(log.handler());
  advance(1);
  unit->Show("");
  advance(2);
  EXPECT_EQ(log.count(AdState::OnAdClosed), 1);
  EXPECT_EQ(log.count(AdState::OnAdReward), 0);
}

TEST_F(AdUnitsTest, InterstitialPaidAndClickWriteOnlyTheirRawLines) {
  engine::AdUnitScript s;
  s.paidMicros = 700;
  s.click = true;
  script("u-itt", s);
  auto unit = std::make_shared<ZnSDK::Ad::Interstitial>(0, "u-itt", false);
  unit->RequestAd(log.handler());
  advance(1);
  unit->Show("");
  advance(2);
  EXPECT_TRUE(hasInfo("Interstitial ad paid 700 USD."));
  EXPECT_TRUE(hasInfo("Interstitial ad was clicked."));
  EXPECT_EQ(log.count(AdState::OnPaidEvent), 0);
  EXPECT_FALSE(hasEvent("AD_Itt_OnPaidEvent"));
}

TEST_F(AdUnitsTest, ShownAndUnshownInterstitialsAreDestroyedFiveSecondsAfterTheNextRequest) {
  auto unit = std::make_shared<ZnSDK::Ad::Interstitial>(0, "u-itt", false);
  unit->RequestAd(log.handler());
  advance(1);
  unit->Show("");
  advance(2);
  unit->RequestAd(log.handler());
  advance(1);
  unit->RequestAd(log.handler());
  advance(4.5);
  EXPECT_EQ(calls("interstitial.destroy").size(), 1u);
  advance(1);
  EXPECT_EQ(calls("interstitial.destroy").size(), 2u);
}

TEST_F(AdUnitsTest, AFailedShowReportsFailedShowWithItsEvent) {
  engine::AdUnitScript s;
  s.failToShow = true;
  s.errorCode = 4;
  script("u-itt", s);
  auto unit = std::make_shared<ZnSDK::Ad::Interstitial>(1, "u-itt", false);
  unit->RequestAd(log.handler());
  advance(1);
  unit->Show("P");
  advance(1);
  EXPECT_EQ(log.states.back(), AdState::OnAdFailedShow);
  EXPECT_TRUE(hasEvent("AD_Itt_OnAdFailedToShow_Id_1_4"));
}

TEST_F(AdUnitsTest, BannerStaysLoadedThroughHidesAndShows) {
  auto unit = std::make_shared<ZnSDK::Ad::Banner>(0, "u-ban", false, engine::AdSize::Banner,
                                                  engine::AdPosition::Bottom);
  unit->RequestAd(log.handler());
  advance(1);
  ASSERT_TRUE(unit->IsLoaded());
  unit->Hide();
  EXPECT_FALSE(unit->BannerView()->isVisible());
  unit->Show("Menu");
  EXPECT_TRUE(unit->IsLoaded());
  EXPECT_TRUE(unit->BannerView()->isVisible());
  EXPECT_EQ(calls("banner.load").size(), 1u);
  EXPECT_EQ(log.states,
            (std::vector<AdState>{AdState::OnAdLoading, AdState::OnAdLoaded, AdState::OnAdHided}));
}

TEST_F(AdUnitsTest, ACallbackOfADestroyedBannerViewDoesNotSettleTheNewerRequest) {
  // The first view's answer is in flight when the second request replaces the view.
  script("u-ban", Answer::Fill, 0.0);
  auto unit = std::make_shared<ZnSDK::Ad::Banner>(0, "u-ban", false, engine::AdSize::Banner,
                                                  engine::AdPosition::Bottom);
  unit->RequestAd(log.handler());
  frames(1); // the client answers; the step waits for the next drain
  script("u-ban", Answer::Silence);
  unit->RequestAd(log.handler());
  advance(1);
  EXPECT_EQ(unit->AdLoadState(), AdState::OnAdLoading);
  EXPECT_EQ(log.count(AdState::OnAdLoaded), 0);
}

TEST_F(AdUnitsTest, BannerClickOpensAndClosesAndEndsTheLoad) {
  engine::AdUnitScript s;
  s.click = true;
  script("u-ban", s);
  auto unit = std::make_shared<ZnSDK::Ad::Banner>(0, "u-ban", false, engine::AdSize::Banner,
                                                  engine::AdPosition::Bottom);
  unit->RequestAd(log.handler());
  advance(1);
  EXPECT_EQ(log.states, (std::vector<AdState>{AdState::OnAdLoading, AdState::OnAdLoaded,
                                              AdState::OnAdOpening, AdState::OnAdClosed}));
  EXPECT_FALSE(unit->IsLoaded());
}

TEST_F(AdUnitsTest, AppOpenLoadsWithTheConfiguredOrientationAndItsOwnLines) {
  config().set_AppOpenScreenOrientation(engine::Screen::Orientation::Portrait);
  auto unit = std::make_shared<ZnSDK::Ad::AppOpen>(0, "u-open", true);
  unit->RequestAd(log.handler());
  advance(1);
  EXPECT_EQ(calls("appopen."), (std::vector<std::string>{"appopen.orientation portrait",
                                                         "appopen.load u-open npa=1"}));
  EXPECT_TRUE(hasInfo("App Open ad loaded. Please background the app and return."));
  EXPECT_TRUE(hasInfo("AD: Interstitial AdLoaded, Id:0"));
  EXPECT_TRUE(unit->IsLoaded());
}

TEST_F(AdUnitsTest, AnEmptyLoadResultIsAFailure) {
  script("u-open", Answer::Empty);
  script("u-itt", Answer::Empty);
  auto open = std::make_shared<ZnSDK::Ad::AppOpen>(0, "u-open", false);
  auto itt = std::make_shared<ZnSDK::Ad::Interstitial>(0, "u-itt", false);
  open->RequestAd(log.handler());
  itt->RequestAd(log.handler());
  advance(1);
  EXPECT_EQ(open->AdLoadState(), AdState::OnAdFailedToLoad);
  EXPECT_EQ(itt->AdLoadState(), AdState::OnAdFailedToLoad);
  EXPECT_TRUE(hasInfo("App open ad failed to load."));
}

} // namespace
