/*
 * Checks when an app-open ad reaches the screen. ShowOpenAd shows an ad that is already loaded at
 * once; otherwise it raises the OpenAppLoading overlay, and an ad that loads while that is up is
 * shown at a poll. The tests script the answer for unit o1, advance time, then read the client's
 * call log and the overlay's state.
 */
#include "sdk/ads/app_open_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "sdk/ads/open_app_loading.h"
#include "tests/sdk/ads/ads_fixture.h"

namespace {

using namespace ads::testing;

class AppOpenManagerTest : public AdsTest {
protected:
  void SetUp() override {
    AdsTest::SetUp();
    config().set_r_OpenAdID1("o1");
    config().set_IsShowAppOpenAd(true);
    // Built after the unit id is set: the unit list comes from the configuration as it stands at
    // construction.
    manager = std::make_shared<AppOpenManager>(false, false, false);
    manager->set_IsInited(true);
  }
  bool overlayUp() const {
    // The overlay may exist but be inactive, so a non-null instance alone does not mean it is up.
    auto* o = OpenAppLoading::Instance.get();
    return o && o->gameObject()->activeInHierarchy();
  }
  std::shared_ptr<AppOpenManager> manager;
};

TEST_F(AppOpenManagerTest, HasOneUnitNumberedZeroAndTheInterstitialType) {
  ASSERT_EQ(manager->AdList().size(), 1u);
  EXPECT_EQ(manager->AdList()[0]->Id(), 0);
  EXPECT_EQ(manager->AdList()[0]->ADType(), ZnSDK::Ad::ADType::OpenAd);
  EXPECT_EQ(manager->ADType(), ZnSDK::Ad::ADType::Itt);
  EXPECT_TRUE(hasInfo("AD: OpenAd, AdId:0, AdUnitId: o1"));
}

TEST_F(AppOpenManagerTest, ALoadedAdIsShownAtOnceWithoutTheOverlay) {
  manager->RequestAd();
  advance(1);
  manager->ShowOpenAd("");
  EXPECT_EQ(calls("appopen.show").size(), 1u);
  EXPECT_FALSE(overlayUp());
}

TEST_F(AppOpenManagerTest, AnAdThatLoadsWhileTheOverlayIsUpIsShownAtThePoll) {
  struct Case {
    double loadsAfter;
    bool shown;
    double shownBy;
  };
  // A load at 2.5 s is picked up at about 3.05 s, not at the moment it answers. A load at 6 s
  // comes after the overlay's five seconds, so nothing is shown and the ad stays loaded.
  for (auto c : {Case{2.5, true, 3.05}, Case{6, false, 0}}) {
    SCOPED_TRACE(c.loadsAfter);
    client().reset();
    script("o1", Answer::Fill, c.loadsAfter);
    auto m = std::make_shared<AppOpenManager>(false, false, false);
    m->set_IsInited(true);
    double start = now();
    m->ShowOpenAd("");
    EXPECT_TRUE(overlayUp());
    while (calls("appopen.show").empty() && now() - start < 10) frames(1);
    EXPECT_EQ(calls("appopen.show").size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_NEAR(now() - start, c.shownBy, 0.1);
      EXPECT_FALSE(overlayUp());
    } else {
      EXPECT_TRUE(m->IsLoaded()); // it waits for the next return to the app
    }
  }
}

TEST_F(AppOpenManagerTest, TheOverlayFillsInFiveSecondsOfGameTimeAndCloses) {
  script("o1", Answer::Silence);
  manager->ShowOpenAd("");
  advance(2.5);
  // 2.5 of 5 seconds gives 0.5; the later checks fall at 4.9 s and 5.1 s, either side of the end.
  EXPECT_NEAR(OpenAppLoading::Instance->Progress(), 0.5, 0.02);
  advance(2.4);
  EXPECT_TRUE(overlayUp());
  advance(0.2);
  EXPECT_FALSE(overlayUp());
}

TEST_F(AppOpenManagerTest, AtTimeScaleZeroTheOverlayStaysUntilTheAdLoads) {
  script("o1", Answer::Fill, 8);
  // Only game time stops. The network answer still arrives after 8 real seconds, while the
  // overlay's five-second count stands still, so it is up at 7 s and gone by 9 s.
  engine::Time::setTimeScale(0);
  manager->ShowOpenAd("");
  advance(7);
  EXPECT_TRUE(overlayUp());
  advance(2);
  EXPECT_FALSE(overlayUp());
  EXPECT_EQ(calls("appopen.show").size(), 1u);
  engine::Time::setTimeScale(1);
}

TEST_F(AppOpenManagerTest, SwitchedOffInTheConfigurationNothingHappens) {
  config().set_IsShowAppOpenAd(false);
  manager->ShowOpenAd("");
  EXPECT_FALSE(overlayUp());
  EXPECT_TRUE(calls("appopen").empty());
}

TEST_F(AppOpenManagerTest, WithoutAnIdTheOverlayRunsItsTimeAndNothingIsAsked) {
  config().set_r_OpenAdID1("");
  // A second manager is needed because the one from SetUp already holds a unit for o1.
  auto m = std::make_shared<AppOpenManager>(false, false, false);
  m->set_IsInited(true);
  m->ShowOpenAd("");
  EXPECT_TRUE(overlayUp());
  advance(6);
  EXPECT_FALSE(overlayUp());
  EXPECT_TRUE(calls("appopen").empty());
}

} // namespace
