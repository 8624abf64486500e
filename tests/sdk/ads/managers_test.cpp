/*
 * Exercises the interstitial, reward and banner managers against a scripted network and checks
 * what the caller of a show gets back. An interstitial's after-action must run once however the
 * show ends, while a reward callback runs only when a reward is reported. When no ad is ready,
 * SdkLoading covers the wait and its time-out ends it. Some tests call the managers' state
 * handlers directly, to produce orders and repeats of reports that the network script does not
 * give.
 */
#include "sdk/ads/ad_mgr.h"
#include "sdk/ads/banner.h"
#include "sdk/ads/banner_manager_base.h"
#include "sdk/ads/interstitial_manager_base.h"
#include "sdk/ads/reward_manager_base.h"
#include "sdk/ads/sdk_loading.h"
#include "tests/sdk/ads/ads_fixture.h"

namespace {

using namespace ads::testing;
using ZnSDK::SdkLoading;
using ZnSDK::Ad::InterstitialManager;
using ZnSDK::Ad::RewardManager;

constexpr const char* kTips = "Ad Load Failed, Please Try Again Later!";

class ShowOperationsTest : public AdsTest {
protected:
  // The ids are set after the base SetUp, which blanks them, and before the helpers build a
  // manager from them.
  void SetUp() override {
    AdsTest::SetUp();
    config().set_r_InterstitialAdID1("i1");
    config().set_r_RewardedAdID1("r1");
    config().set_r_BannerID1("b1");
  }
  // These managers are built without AdMgr, so the initialised flag is set here by hand.
  template <class M> std::shared_ptr<M> inited(std::shared_ptr<M> m) {
    m->set_IsInited(true);
    return m;
  }
  std::shared_ptr<InterstitialManager> interstitials() {
    return inited(std::make_shared<InterstitialManager>(false, true, false));
  }
  std::shared_ptr<RewardManager> rewards() {
    return inited(std::make_shared<RewardManager>(false, true, false));
  }
  std::vector<AdState> callerStates;
  std::function<void(AdState)> callerAction() {
    return [this](AdState s) { callerStates.push_back(s); };
  }
  int afterActions = 0;
  int rewardsPaid = 0;
};

TEST_F(ShowOperationsTest, InterstitialAfterActionRunsOnceAtTheFirstEndingState) {
  // One way for an interstitial show to end: how the manager is prepared, how long to run after
  // the call, and which state must release the after-action.
  struct Case {
    std::string name;
    std::function<void(InterstitialManager&)> prepare;
    double runAfterCall;
    AdState endingState;
    // True when the after-action must already have run as ShowInterstitial returns, without a
    // frame in between.
    bool endsWithinTheCall;
  };
  std::vector<Case> cases{
      {"nothing loaded", [this](InterstitialManager&) { script("i1", Answer::Silence); }, 0,
       AdState::OnNoAdLoaded, true},
      {"the ad opens",
       [this](InterstitialManager& m) {
         m.RequestAd();
         advance(1);
       },
       3, AdState::OnAdOpening, false},
      {"the show fails",
       [this](InterstitialManager& m) {
         engine::AdUnitScript s;
         s.failToShow = true;
         script("i1", s);
         m.RequestAd();
         advance(1);
       },
       3, AdState::OnAdFailedShow, false},
      // A loaded unit whose show stays silent: only the overlay's time-out ends the wait.
      {"the show never opens",
       [](InterstitialManager& m) { m.AdList()[0]->set_AdLoadState(AdState::OnAdLoaded); }, 8,
       AdState::OnTimeOutShow, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The scripts and recorded calls of the client belong to one row; the next row sets up its
    // own.
    client().reset();
    callerStates.clear();
    afterActions = 0;
    auto m = interstitials();
    c.prepare(*m);
    m->ShowInterstitial(
        "Pos", [this] { ++afterActions; }, callerAction(), false, 0);
    EXPECT_EQ(afterActions, c.endsWithinTheCall ? 1 : 0);
    // At 6.9 s the overlay still holds the after-action back. The row's further 8 s then carry it
    // past the time-out, which is what releases it.
    if (c.name == "the show never opens") {
      advance(6.9);
      EXPECT_EQ(afterActions, 0);
      EXPECT_FALSE(SdkLoading::IsHide());
    }
    advance(c.runAfterCall);
    EXPECT_EQ(afterActions, 1);
    EXPECT_TRUE(SdkLoading::IsHide());
    // The ending state need not be the last one, as the show goes on to report others, so the
    // whole list is searched.
    EXPECT_NE(std::find(callerStates.begin(), callerStates.end(), c.endingState),
              callerStates.end());
    // Later states of the same show run nothing more.
    m->AdStateHandlerInterstitial(AdState::OnAdClosed, nullptr);
    EXPECT_EQ(afterActions, 1);
  }
}

TEST_F(ShowOperationsTest, InterstitialCooldownCountsFromTheLastShow) {
  auto m = interstitials();
  m->RequestAd();
  advance(1);
  m->ShowInterstitial(
      "Menu", [this] { ++afterActions; }, callerAction(), false, 1);
  // Half a second is inside the cooldown of 1 s, so the second call shows nothing.
  advance(0.5);
  // Drops the states of the first show, so the empty list below speaks for the second call alone.
  callerStates.clear();
  m->ShowInterstitial(
      "Menu", [this] { ++afterActions; }, callerAction(), false, 1);
  // One run came from the first show opening, the other from the refused call: the cooldown skips
  // the ad but not the caller's next step.
  EXPECT_EQ(afterActions, 2);
  EXPECT_TRUE(callerStates.empty());
  EXPECT_TRUE(hasInfo("AD: ShowInterstitial at CD time 1"));
  settle();
  EXPECT_TRUE(hasEvent("AD_Itt_Show_AtCDtime_1"));
  EXPECT_TRUE(hasEvent("AD_Itt_Show_AtCDtime_1_Menu"));
}

TEST_F(ShowOperationsTest, WithoutInterstitialIdsTheAfterActionRunsAtOnceEveryTime) {
  config().set_r_InterstitialAdID1("");
  auto m = interstitials();
  // No time passes between the calls, so each after-action has to run inside its own call, and an
  // earlier call must not block a later one.
  for (int i = 1; i <= 3; ++i) {
    m->ShowInterstitial(
        "", [this] { ++afterActions; }, nullptr, false, 0);
    EXPECT_EQ(afterActions, i);
  }
}

TEST_F(ShowOperationsTest, RewardIsShownIfItLoadsWhileThePlayerWaits) {
  struct Case {
    double loadsAfter;
    bool shown;
  };
  // The overlay stays for 5 s of waiting and about 2 s of tips. Loads at 3 s and at 6.5 s both
  // fall inside that and are shown; a load at 8 s comes too late, so nothing is shown or paid and
  // the ad is kept.
  for (auto c : {Case{3, true}, Case{6.5, true}, Case{8, false}}) {
    SCOPED_TRACE(c.loadsAfter);
    // The call log has to start empty, or the show of the row before would be counted again.
    client().reset();
    script("r1", Answer::Fill, c.loadsAfter);
    rewardsPaid = 0;
    auto m = rewards();
    m->ShowReward([this] { ++rewardsPaid; }, "Revive", nullptr, false, std::string(kTips));
    // Twelve seconds cover the slowest load of 8 s and leave room for a show that should not
    // happen.
    advance(12);
    EXPECT_EQ(calls("rewarded.show").size(), c.shown ? 1u : 0u);
    EXPECT_EQ(rewardsPaid, c.shown ? 1 : 0);
    EXPECT_TRUE(SdkLoading::IsHide());
    if (!c.shown) {
      EXPECT_TRUE(m->IsLoaded());
    }
  }
}

TEST_F(ShowOperationsTest, ALoadedRewardIsShownAtOnceAndPaysOnce) {
  auto m = rewards();
  m->RequestAd();
  advance(1);
  m->ShowReward([this] { ++rewardsPaid; }, "Coins", callerAction(), false, std::string(kTips));
  // Checked before any frame runs: with a loaded ad the network's show is called inside
  // ShowReward.
  EXPECT_EQ(calls("rewarded.show").size(), 1u);
  advance(3);
  EXPECT_EQ(rewardsPaid, 1);
  EXPECT_TRUE(m->Rewarded());
  EXPECT_TRUE(SdkLoading::IsHide());
  // A second report of the same reward runs nothing.
  m->AdStateHandlerReward(AdState::OnAdReward, m->AdList()[0].get());
  EXPECT_EQ(rewardsPaid, 1);
}

TEST_F(ShowOperationsTest, TheRewardRunsOnlyWhenTheAdPaysAlsoAfterTheClose) {
  // Reports are passed straight to the reward handler, in an order chosen by the row, without a
  // real show behind them.
  struct Case {
    std::string name;
    std::vector<AdState> reports;
    int paid;
  };
  for (auto& c : {Case{"closed without reward", {AdState::OnAdOpening, AdState::OnAdClosed}, 0},
                  Case{"reward after the close",
                       {AdState::OnAdOpening, AdState::OnAdClosed, AdState::OnAdReward},
                       1},
                  Case{"two rewards", {AdState::OnAdReward, AdState::OnAdReward}, 1},
                  Case{"failed show", {AdState::OnAdFailedShow}, 0}}) {
    SCOPED_TRACE(c.name);
    rewardsPaid = 0;
    auto m = rewards();
    m->ShowReward([this] { ++rewardsPaid; }, "", nullptr, false, std::nullopt);
    for (auto s : c.reports) m->AdStateHandlerReward(s, m->AdList()[0].get());
    // Ten seconds give late work from ShowReward time to finish, so a payment that comes after the
    // reports would be counted too.
    advance(10);
    EXPECT_EQ(rewardsPaid, c.paid);
  }
}

TEST_F(ShowOperationsTest, ASecondRewardShownWhileTheFirstIsOpenPaysBoth) {
  engine::AdUnitScript slow;
  // A show of 3 s leaves time to reload and show the same unit again before the first ad closes.
  slow.showSeconds = 3;
  script("r1", slow);
  auto m = rewards();
  m->RequestAd();
  advance(1);
  int first = 0, second = 0;
  m->ShowReward([&] { ++first; }, "Coins", nullptr, false, std::string(kTips));
  advance(0.2);
  // The chain loads the unit again while its first advertisement is open.
  m->RequestAd();
  // The reload asked for at 0.2 s has loaded by 0.9 s, while the first ad runs until about 3 s.
  // Both shows then share one unit, and each has to keep its own reward callback; a single slot
  // would lose the first.
  advance(0.7);
  m->ShowReward([&] { ++second; }, "Coins", nullptr, false, std::string(kTips));
  ASSERT_EQ(calls("rewarded.show").size(), 2u) << "both advertisements are open";
  advance(6);
  EXPECT_EQ(first, 1) << "the first advertisement's reward";
  EXPECT_EQ(second, 1) << "the second advertisement's reward";
  EXPECT_EQ(countInfo("AD: Reward AdClosed, Id:0"), 2) << "each one closes";
  // Late or repeated reports of either show pay nothing more.
  m->AdStateHandlerReward(AdState::OnAdReward, m->AdList()[0].get());
  EXPECT_EQ(first + second, 2);
}

TEST_F(ShowOperationsTest, RewardWaitShowsLoadingThenTheTipsThenGoes) {
  // The load never answers, so the overlay runs its full course with nothing to cut it short.
  script("r1", Answer::Silence);
  auto m = rewards();
  m->ShowReward([this] { ++rewardsPaid; }, "", callerAction(), false, std::string(kTips));
  ASSERT_NE(SdkLoading::Instance(), nullptr);
  ASSERT_FALSE(callerStates.empty());
  // The caller hears of the missing ad inside the call, before the wait begins to count.
  EXPECT_EQ(callerStates.front(), AdState::OnNoAdLoaded);
  advance(4.9);
  EXPECT_EQ(SdkLoading::Instance()->Text(), "Loading...");
  EXPECT_TRUE(m->IsWaiting());
  // This reaches 5.1 s, just past the wait, where the text changes; the next step reaches 7.1 s,
  // just past the end of the tips.
  advance(0.2);
  EXPECT_EQ(SdkLoading::Instance()->Text(), kTips);
  EXPECT_FALSE(SdkLoading::IsHide());
  advance(2);
  EXPECT_TRUE(SdkLoading::IsHide());
  EXPECT_FALSE(m->IsWaiting());
  EXPECT_EQ(rewardsPaid, 0);
}

TEST_F(ShowOperationsTest, ShowBannerShowsTheLoadedBannerWithoutARequest) {
  auto m = inited(std::make_shared<ZnSDK::Ad::BannerManager>(
      false, engine::AdSize::Banner, engine::AdPosition::Bottom, true, false));
  m->RequestAd();
  advance(1);
  // Built with a false first argument, the manager loads the banner but does not make it the
  // current one until ShowBanner is called.
  ASSERT_EQ(m->CurShowedAd(), nullptr);
  m->ShowBanner("Store", false);
  ASSERT_NE(m->CurShowedAd(), nullptr);
  EXPECT_EQ(m->CurShowedAd()->AdPos(), "Store");
  // Still the single load from RequestAd: showing uses the banner already held.
  EXPECT_EQ(calls("banner.load").size(), 1u);
  EXPECT_TRUE(m->IsLoadedShow());
  m->HideAd();
  EXPECT_EQ(m->CurShowedAd(), nullptr);
  EXPECT_EQ(m->TriggerAdState(), ZnSDK::Ad::TriggerAdState::Hide);
}

TEST_F(ShowOperationsTest, AShowOnLoadBannerShowsItsFirstLoadWithoutBeingAsked) {
  // The first argument is the one difference from the manager in the test above; with true, the
  // load itself leads to the show.
  auto m = inited(std::make_shared<ZnSDK::Ad::BannerManager>(
      true, engine::AdSize::Banner, engine::AdPosition::Bottom, true, false));
  m->RequestAd();
  advance(1);
  ASSERT_NE(m->CurShowedAd(), nullptr);
  auto* banner = dynamic_cast<ZnSDK::Ad::Banner*>(m->CurShowedAd());
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->BannerView()->isVisible());
}

} // namespace
