/*
 * Runs the self-promotion ad units through request, show and close, alone and behind a reward
 * manager, and checks what they report. A shared StateLog collects the states a unit hands to its
 * handler, while the fixture's events and info lines show what was logged. A request is answered
 * on a later frame, so the tests step frames before they read a result and clear the log before
 * the part they measure. The full-screen panel is looked up in the world and closed through its
 * button, as a player would do it.
 */
#include "sdk/selfads/self_ads_units.h"

#include <algorithm>

#include "engine/platform/app_folders.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_button.h"
#include "sdk/ads/reward_manager_base.h"
#include "sdk/core/sdk_config.h"
#include "sdk/selfads/full_self_ads_panel.h"
#include "tests/engine/content/content_folder.h"
#include "tests/sdk/ads/ads_fixture.h"

namespace {

using ads::testing::StateLog;
using ZnSDK::Ad::AdState;

// Gives each test an 800 x 480 screen and a scratch data folder, both set after the base set-up.
class SelfAdsUnitsTest : public ads::testing::AdsTest {
protected:
  void SetUp() override {
    AdsTest::SetUp();
    engine::AppFolders::setDataFolder(scratch.root());
    engine::Screen::setSize(800, 480);
  }
  void TearDown() override {
    engine::Screen::reset();
    AdsTest::TearDown();
  }
  // Searches the world afresh on each call and returns null when no object carries the panel, so a
  // test must have shown an ad before it uses the result.
  ZnSDK::SelfAds::FullSelfAdsPanel* full() {
    for (auto* o : world().objects(true))
      if (auto* p = o->get<ZnSDK::SelfAds::FullSelfAdsPanel>()) return p;
    return nullptr;
  }
  engine::testing::ContentFolder scratch;
  StateLog log;
};

TEST_F(SelfAdsUnitsTest, TheInterstitialFailsEveryOtherRequestStartingWithTheFirst) {
  auto unit = std::make_shared<ZnSDK::Ad::SelfAds::Interstitial>(
      3, config().SelfAds_InterstitialAdID(), false);
  EXPECT_TRUE(unit->IsSelfAd());
  // One unit serves all four rounds, because the alternation is state it keeps from request to
  // request: fail, load, fail, load.
  for (bool loads : {false, true, false, true}) {
    // Both logs start empty in each round, so the counts below belong to this request alone.
    log.states.clear();
    logs.clear();
    unit->RequestAd(log.handler());
    EXPECT_EQ(log.count(AdState::OnAdLoaded) + log.count(AdState::OnAdFailedToLoad), 0)
        << "never inside the call";
    frames(2);
    EXPECT_EQ(log.count(AdState::OnAdLoaded), loads ? 1 : 0);
    EXPECT_EQ(log.count(AdState::OnAdFailedToLoad), loads ? 0 : 1);
    EXPECT_EQ(unit->IsLoaded(), loads);
    auto ev = events();
    // A failure must leave the general event and the one that carries the unit's id, 3 here. One
    // of them missing already makes this false.
    bool failEvents = std::find(ev.begin(), ev.end(), "AD_I_FL") != ev.end() &&
                      std::find(ev.begin(), ev.end(), "AD_I_FL_Id_3") != ev.end();
    EXPECT_EQ(failEvents, !loads);
    auto lines = infoLines();
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "AD: Interstitial AdLoaded, Id:3") !=
                  lines.end(),
              loads);
  }
}

TEST_F(SelfAdsUnitsTest, CentredAndRewardedUnitsAlwaysLoad) {
  auto center = std::make_shared<ZnSDK::Ad::SelfAds::InterstitialCenter>(
      1, config().SelfAds_InterstitialAdID(), false);
  auto reward =
      std::make_shared<ZnSDK::Ad::SelfAds::Reward>(2, config().SelfAds_RewardedAdID(), false);
  // Three rounds would expose a unit that fails every other request. Both units write to the same
  // log, so a round in which each loads gives a count of 2.
  for (int i = 0; i < 3; ++i) {
    log.states.clear();
    center->RequestAd(log.handler());
    reward->RequestAd(log.handler());
    frames(2);
    EXPECT_EQ(log.count(AdState::OnAdLoaded), 2) << i;
  }
}

TEST_F(SelfAdsUnitsTest, ARewardedShowReportsImpressionThenClosedThenReward) {
  auto unit =
      std::make_shared<ZnSDK::Ad::SelfAds::Reward>(4, config().SelfAds_RewardedAdID(), false);
  unit->RequestAd(log.handler());
  frames(2);
  // Pins the panel's draw to 0, so the run does not depend on chance.
  ZnSDK::SelfAds::FullSelfAdsPanel::SetRewardDrawForTest([] { return 0; });
  log.states.clear();
  unit->Show("Revive");
  frames(2);
  world().advance(15.5);
  full()->gameObject()->findChild("BtnClose")->get<engine::UiButton>()->click();
  frames(3);
  std::vector<AdState> seen;
  // Other states may be logged in between, so the list keeps just the three whose order matters.
  for (AdState s : log.states)
    if (s == AdState::OnAdDidRecordImpression || s == AdState::OnAdClosed ||
        s == AdState::OnAdReward)
      seen.push_back(s);
  EXPECT_EQ(seen, (std::vector<AdState>{AdState::OnAdDidRecordImpression, AdState::OnAdClosed,
                                        AdState::OnAdReward}));
  auto lines = infoLines();
  auto at = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l); };
  // A missing line is found at end(). A lost close line therefore fails here, but a lost reward
  // line would pass, which is why the next check is needed.
  EXPECT_LT(at("AD: Reward AdClosed, Id:4"), at("AD: Reward UserEarnedReward, Id:4"));
  EXPECT_NE(at("AD: Reward UserEarnedReward, Id:4"), lines.end());
}

TEST_F(SelfAdsUnitsTest, AnInterstitialShowClosedEarlyReportsOnlyTheClose) {
  auto unit = std::make_shared<ZnSDK::Ad::SelfAds::InterstitialCenter>(
      5, config().SelfAds_InterstitialAdID(), false);
  unit->RequestAd(log.handler());
  frames(2);
  log.states.clear();
  unit->Show("");
  frames(2);
  EXPECT_EQ(log.count(AdState::OnAdDidRecordImpression), 1);
  engine::GameObject* close = nullptr;
  // The name BtnClose alone does not settle which button is meant, so the parent's name is checked
  // too. The loop runs on after a match, and the last one found is used.
  for (auto* o : world().objects())
    if (o->name() == "BtnClose" && o->parent() && o->parent()->name() == "BtnGame1") close = o;
  ASSERT_TRUE(close);
  // Only a few frames have passed since the show, so this is the early close: impression and close
  // are reported, the reward is not.
  close->get<engine::UiButton>()->click();
  frames(2);
  EXPECT_EQ(log.count(AdState::OnAdClosed), 1);
  EXPECT_EQ(log.count(AdState::OnAdReward), 0);
}

TEST_F(SelfAdsUnitsTest, ARewardManagerFallsBackToTheSelfPromotionUnitAndPaysAfterTheClose) {
  auto manager = std::make_shared<ZnSDK::Ad::RewardManager>(false, true, false);
  manager->set_IsInited(true);
  manager->AddAd(
      std::make_shared<ZnSDK::Ad::SelfAds::Reward>(7, config().SelfAds_RewardedAdID(), false));
  ZnSDK::SelfAds::FullSelfAdsPanel::SetRewardDrawForTest([] { return 0; });
  std::vector<AdState> caller;
  // Counts the payments, so that a second one for the same ad would show up.
  int paid = 0;
  manager->ShowReward([&] { ++paid; }, "Coins", [&](AdState s) { caller.push_back(s); }, true,
                      "tips");
  // Leaves the manager six seconds to get from the request to the open panel. The assertions after
  // it stop the test before a null panel is used.
  world().advance(6.0);
  ASSERT_TRUE(full());
  ASSERT_TRUE(full()->gameObject()->activeInHierarchy());
  world().advance(15.5);
  full()->gameObject()->findChild("BtnClose")->get<engine::UiButton>()->click();
  frames(3);
  EXPECT_EQ(paid, 1);
  std::vector<AdState> seen;
  for (AdState s : caller)
    if (s == AdState::OnAdDidRecordImpression || s == AdState::OnAdClosed ||
        s == AdState::OnAdReward)
      seen.push_back(s);
  // The manager hands the unit's states on to the caller in the same order that the unit reports
  // them by itself.
  EXPECT_EQ(seen, (std::vector<AdState>{AdState::OnAdDidRecordImpression, AdState::OnAdClosed,
                                        AdState::OnAdReward}));
}

} // namespace
