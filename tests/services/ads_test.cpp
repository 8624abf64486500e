/*
 * Checks that the bridge's hold on clicks, Ads::bShowAdmobIng, ends in each of three ways: by the
 * two-second watchdog, by an early SettleFull, or by a scene change. The first two run the
 * caller's action once, and the last drops it.
 */
#include "services/ads.h"

#include <string>

#include "engine/platform/android_bridge.h"
#include "tests/services/services_fixture.h"

namespace {

using services_testing::ServicesTest;

class AdsBridgeTest : public ServicesTest {
protected:
  void SetUp() override {
    ServicesTest::SetUp();
    bridge = world().createObject("Ads")->add<Ads>();
    world().stepFrames(1);
  }
  double realNow() { return world().clock().realtimeSinceStartup(); }
  Ads* bridge = nullptr;
};

TEST_F(AdsBridgeTest, TheWatchdogGivesTheClicksBackAfterTwoSecondsAndRunsTheActionOnce) {
  ASSERT_EQ(Ads::ads.get(), bridge);
  int runs = 0;
  double ranAt = -1;
  double start = realNow();
  bridge->showInterstitialAd([&] { ++runs, ranAt = realNow(); });
  EXPECT_TRUE(Ads::bShowAdmobIng);
  world().advance(1.9);
  EXPECT_TRUE(Ads::bShowAdmobIng);
  EXPECT_EQ(runs, 0);
  // Brings the total to 2.4 s, past the two-second limit. The upper bound of 2.3 s leaves room for
  // the frame on which the watchdog notices.
  world().advance(0.5);
  EXPECT_FALSE(Ads::bShowAdmobIng);
  EXPECT_EQ(runs, 1);
  EXPECT_GE(ranAt - start, 2.0);
  EXPECT_LE(ranAt - start, 2.3);
  world().advance(5);
  EXPECT_EQ(runs, 1);
  bool called = false;
  for (auto& c : engine::World::get().service<engine::AndroidBridge>().calls())
    called |= c.find("zn.znsdk.AdsManager") != std::string::npos &&
              c.find("showInterstitialAd") != std::string::npos;
  EXPECT_TRUE(called);
}

TEST_F(AdsBridgeTest, AnEarlySettlementRunsTheActionOnceAndStopsTheWatchdog) {
  int runs = 0;
  bridge->showInterstitialAdNoAdZn([&] { ++runs; });
  world().advance(1.0);
  Ads::SettleFull();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(Ads::bShowAdmobIng);
  // Moves to 4 s after the request, well past the point where a watchdog still running would have
  // run the action again.
  world().advance(3);
  EXPECT_EQ(runs, 1);
  Ads::SettleFull();
  EXPECT_EQ(runs, 1) << "nothing pending: nothing runs";
}

TEST_F(AdsBridgeTest, LeavingTheSceneNeverLeavesTheClicksHeld) {
  int runs = 0;
  bridge->showInterstitialAd([&] { ++runs; });
  enterScene("map1");
  EXPECT_FALSE(Ads::bShowAdmobIng);
  world().advance(3);
  EXPECT_EQ(runs, 0);
}

} // namespace
