/*
 * Tests the start of the ad layer as a whole: the consent question, the start of the ad network,
 * the first loads and the timers that reload later. Init either opens the consent dialog or, when
 * preferences hold an answer, starts the network at once; the managers are released to load when
 * that start completes or times out. Preferences and config therefore have to be in place before
 * init(). Tests that need several fresh starts reset the world, start the runtime again and repeat
 * the configuration.
 */
#include "sdk/ads/ad_mgr.h"

#include <filesystem>

#include "engine/prefs/preference_store.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_toggle.h"
#include "sdk/ads/app_open_manager.h"
#include "sdk/ads/banner_manager_base.h"
#include "sdk/ads/interstitial_manager_base.h"
#include "sdk/ads/reward_manager_base.h"
#include "sdk/ads/sdk_gdpr_consent_dialog.h"
#include "sdk/ads/terms_of_service_dialog.h"
#include "tests/engine/content/content_folder.h"
#include "tests/sdk/ads/ads_fixture.h"

namespace {

using namespace ads::testing;
using ZnSDK::Ad::AdMgr;

class AdMgrTest : public AdsTest {
protected:
  void SetUp() override {
    AdsTest::SetUp();
    configure();
  }
  void configure() {
    config().set_r_BannerID1("b1");
    config().set_r_BannerID2_1("b2");
    config().set_r_InterstitialAdID1("i1");
    config().set_r_RewardedAdID1("r1");
    config().set_r_OpenAdID1("o1");
    // One unit per chain, also after a restart brings the packaged ids back.
    config().set_r_InterstitialAdID2("");
    config().set_r_RewardedAdID2("");
  }
  AdMgr& init() {
    AdMgr* mgr = AdMgr::Instance();
    mgr->Init(config());
    return *mgr;
  }
  SdkGDPRConsentDialog* dialog() const { return world().findFirst<SdkGDPRConsentDialog>(); }
  // Every load the network saw carried the non-personalised flag.
  bool allLoadsNpa() {
    auto loads = calls("");
    int n = 0;
    for (auto& c : loads)
      if (c.find(".load ") != std::string::npos) {
        ++n;
        if (c.find("npa=1") == std::string::npos) return false;
      }
    // With no load at all the answer is false, so the check cannot pass just because nothing was
    // requested.
    return n > 0;
  }
  engine::World& world() const { return engine::World::get(); }
};

// An open dialog holds the network back for 2 s only: nothing at 1.9 s, a start at 2.1 s, with
// non-personalised loads. The answer given later is stored and passed to the managers without a
// second initialize call. SureEU is written only with that answer, which is what makes an
// unanswered question come back.
TEST_F(AdMgrTest, FreshInstallAsksForConsentAndRequestsNonPersonalisedUntilAnswered) {
  AdMgr& mgr = init();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(calls("initialize").empty());
  advance(1.9);
  EXPECT_FALSE(hasInfo("AD: Init MobileAds Time Out"));
  advance(0.2);
  EXPECT_TRUE(hasInfo("AD: Init MobileAds Time Out"));
  EXPECT_EQ(calls("initialize").size(), 1u);
  advance(2);
  EXPECT_TRUE(mgr.IsLoadAds());
  EXPECT_TRUE(allLoadsNpa());
  // A kill now must ask again: nothing says the question was answered.
  EXPECT_FALSE(engine::preferences().hasKey("SureEU"));
  EXPECT_EQ(engine::preferences().getInt("EU"), 1);

  dialog()->m_SlidingToggle->setIsOn(false);
  dialog()->Close();
  // The fallback of -1 tells a stored refusal, 0, from a key that was never written.
  EXPECT_EQ(engine::preferences().getInt("EU_AcceptPersonalizedAds", -1), 0);
  EXPECT_EQ(engine::preferences().getInt("SureEU"), 1);
  EXPECT_TRUE(hasInfo("AD: Set Npa: True"));
  EXPECT_TRUE(hasInfo("AD: GDRP Accpet Personalized Ads :False"));
  EXPECT_EQ(calls("initialize").size(), 1u);
  settle();
  auto e = events();
  // A missing event gives the list's size as its position, so the two comparisons together prove
  // that both events exist and come in this order.
  auto at = [&](const std::string& n) { return std::find(e.begin(), e.end(), n) - e.begin(); };
  EXPECT_LT(at("InitSDK_InitADMgr"), at("AD_LocateGDPR_True"));
  EXPECT_LT(at("AD_LocateGDPR_True"), static_cast<long>(e.size()));
  EXPECT_TRUE(hasEvent("AD_IsEUAccpetPAds_False"));
  EXPECT_TRUE(hasInfo("AD: Create Ad Manager, isNpa: True"));
}

// Closing the dialog with its toggle untouched counts as acceptance. It happens before the 2 s
// limit, so the first rewarded load already goes out without npa=1.
TEST_F(AdMgrTest, AcceptingSwitchesEveryManagerToPersonalisedRequests) {
  AdMgr& mgr = init();
  dialog()->Close();
  EXPECT_TRUE(hasInfo("AD: Set Npa: False"));
  EXPECT_EQ(engine::preferences().getInt("IsAdsPersonalization", -1), 1);
  for (auto& ad : mgr.RewardManager()->AdList()) EXPECT_FALSE(ad->IsNpa());
  for (auto& ad : mgr.AppOpenManager()->AdList()) EXPECT_FALSE(ad->IsNpa());
  advance(2);
  EXPECT_EQ(calls("rewarded.load"), std::vector<std::string>{"rewarded.load r1"});
}

TEST_F(AdMgrTest, AStoredAnswerStartsTheNetworkAtOnceWithoutADialog) {
  struct Case {
    int accepted;
    std::string createLine;
  };
  for (auto& c : {Case{0, "AD: Create Ad Manager, isNpa: True"},
                  Case{1, "AD: Create Ad Manager, isNpa: False"}}) {
    SCOPED_TRACE(c.accepted);
    world().resetForTest();
    ASSERT_TRUE(engine::startRuntime({}));
    startAnalytics();
    configure();
    engine::preferences().setInt("SureEU", 1);
    engine::preferences().setInt("EU_AcceptPersonalizedAds", c.accepted);
    init();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(calls("initialize").size(), 1u);
    EXPECT_TRUE(hasInfo(c.createLine));
    settle();
    EXPECT_FALSE(hasEvent("AD_LocateGDPR_True"));
  }
}

TEST_F(AdMgrTest, AKillWhileTheDialogIsOpenAsksAgainButAnAnswerSurvives) {
  engine::testing::ContentFolder scratch;
  // All the restarts use this one folder, which is how an answer from one run reaches the next.
  const std::string folder = scratch.root() + "/data";
  auto restart = [&] {
    world().resetForTest();
    engine::RuntimeOptions options;
    options.dataFolder = folder;
    ASSERT_TRUE(engine::startRuntime(options));
    startAnalytics();
    configure();
  };
  restart();
  init();
  ASSERT_NE(dialog(), nullptr);
  engine::preferences().kill();
  restart();
  init();
  ASSERT_NE(dialog(), nullptr) << "the unanswered question is asked again";
  dialog()->m_SlidingToggle->setIsOn(false);
  dialog()->Close();
  engine::preferences().kill();
  restart();
  init();
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_TRUE(hasInfo("AD: Create Ad Manager, isNpa: True"));
  // Resets the world while scratch still exists, since the runtime's data folder lies inside it.
  world().resetForTest();
}

// The completion comes at 61 s, after the 60 s limit has already released the managers. It is
// still logged and sent as an event, but the loads are not started a second time.
TEST_F(AdMgrTest, NetworkStartTimesOutAfterSixtySecondsAndALateCompletionLoadsNothingMore) {
  engine::preferences().setInt("SureEU", 1);
  client().setInitLatency(61);
  AdMgr& mgr = init();
  advance(59.9);
  EXPECT_FALSE(mgr.BannerManager()->IsInited());
  EXPECT_FALSE(hasInfo("AD: Load Ads"));
  advance(0.2);
  EXPECT_TRUE(hasInfo("AD: Initialize Time Out"));
  EXPECT_TRUE(mgr.BannerManager()->IsInited());
  EXPECT_TRUE(mgr.AppOpenManager()->IsInited());
  EXPECT_EQ(countInfo("AD: Load Ads"), 1);
  advance(2);
  EXPECT_TRUE(hasInfo("AD: Initialize Complete"));
  EXPECT_EQ(countInfo("AD: Load Ads"), 1);
  settle();
  EXPECT_TRUE(hasEvent("InitSDK_InitADMgr_TimeOut"));
  EXPECT_TRUE(hasEvent("InitSDK_InitADMgr_Success"));
}

// The log line comes one frame before the calls. The app-open unit has an id too, yet is not among
// these first loads.
TEST_F(AdMgrTest, FirstLoadsGoOutOnceAFrameAfterTheStartInOrder) {
  engine::preferences().setInt("SureEU", 1);
  init();
  while (!hasInfo("AD: Load Ads")) frames(1);
  EXPECT_TRUE(calls("banner.load").empty());
  frames(1);
  std::vector<std::string> loads;
  for (auto& c : client().calls())
    if (c.find(".load ") != std::string::npos) loads.push_back(c);
  EXPECT_EQ(loads, (std::vector<std::string>{"banner.load b1", "banner.load b2",
                                             "interstitial.load i1", "rewarded.load r1"}));
  // The main banner shows itself once it loads; the second one waits to be asked.
  advance(1);
  AdMgr& mgr = *AdMgr::Instance();
  EXPECT_NE(mgr.BannerManager()->CurShowedAd(), nullptr);
  EXPECT_EQ(mgr.BannerManager_2()->CurShowedAd(), nullptr);
  mgr.BannerManager_2()->ShowBanner("Pause", false);
  EXPECT_NE(mgr.BannerManager_2()->CurShowedAd(), nullptr);
}

TEST_F(AdMgrTest, ReloadTimersStartOnlyForIntervalsOfFiveSecondsOrMore) {
  struct Case {
    float itt, reward;
    bool ittLoader, rewardTimer;
  };
  for (auto c : {Case{4, 20, false, true}, Case{20, -1, true, false}, Case{5, 5, true, true}}) {
    world().resetForTest();
    ASSERT_TRUE(engine::startRuntime({}));
    engine::log::setEnabled(true);
    configure();
    config().set_Interstitial_LoadAd_Time(c.itt);
    config().set_Reward_LoadAd_Time(c.reward);
    logs.clear();
    init();
    EXPECT_EQ(hasInfo("AD: Start Interstitial Time Load Ad"), c.ittLoader) << c.itt;
    EXPECT_EQ(hasInfo("AD: Start Reward Time Load Ad"), c.rewardTimer) << c.reward;
  }
}

// The timer passes every 20 s from the start at 1 s, so at 21, 41, 61, 81 and 101 s. The pass at
// 21 s asks for nothing and each later one does, though the requests are just 20 s apart. That
// fits the reward waits of 30 and 60 s being measured against the app's clock and not against the
// last request.
TEST_F(AdMgrTest, RewardTimerComparesTheTimeSinceTheAppStarted) {
  engine::preferences().setInt("SureEU", 1);
  // The load at game start and the interstitial timer are switched off, which leaves the reward
  // timer as the source of the loads counted here.
  config().set_IsLoadReward_AtStartGame(false);
  config().set_Reward_LoadAd_Time(20);
  config().set_Interstitial_LoadAd_Time(-1);
  script("r1", Answer::NoFill, 0);
  ASSERT_NEAR(now(), 1.0, 0.05); // the analytics start took the first second
  init();
  std::vector<int> at;
  size_t seen = 0;
  while (now() < 105) {
    frames(1);
    size_t n = calls("rewarded.load").size();
    if (n > seen) at.push_back(static_cast<int>(now() + 0.5));
    seen = n;
  }
  EXPECT_EQ(at, (std::vector<int>{41, 61, 81, 101}));
}

// Closing the terms dialog leads back to the consent step, but the network has already been
// started, so initialize is still called just once.
TEST_F(AdMgrTest, TermsDialogCloseRunsTheConsentStepAgain) {
  engine::preferences().setInt("SureEU", 1);
  AdMgr& mgr = init();
  mgr.ShowTermsService();
  auto* terms = world().findFirst<TermsOfServiceDialog>();
  ASSERT_NE(terms, nullptr);
  terms->Close();
  EXPECT_EQ(engine::preferences().getInt("IsTermsOfServiceAccepted"), 1);
  frames(2);
  EXPECT_EQ(calls("initialize").size(), 1u);
}

// Both timers are due 10 s after the start, and the object is destroyed at 5 s. The run that keeps
// it shows that each timer logs one pass by 15 s, so the zero counts in the other run mean the
// timers ended and were not merely late.
TEST_F(AdMgrTest, TheAdLayerDestroyedDuringTheReloadWaitsEndsThemQuietly) {
  for (bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed);
    world().resetForTest();
    ASSERT_TRUE(engine::startRuntime({}));
    startAnalytics();
    configure();
    engine::preferences().setInt("SureEU", 1);
    config().set_Interstitial_LoadAd_Time(10);
    config().set_Reward_LoadAd_Time(10);
    AdMgr& mgr = init();
    advance(5);
    EXPECT_FALSE(hasInfo("AD: TimeLoadAd AdType: Reward"));
    if (destroyed) world().destroy(mgr.gameObject());
    advance(10);
    EXPECT_EQ(countInfo("AD: TimeLoadAd AdType: Reward"), destroyed ? 0 : 1);
    EXPECT_EQ(countInfo("AD: TimeLoadAd AdType: Itt"), destroyed ? 0 : 1);
  }
}

} // namespace
