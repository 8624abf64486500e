/*
 * Checks that the more-games call opens its panel without an exit button, and that the ad test
 * scene installs a reward receiver and drives the older Ads bridge, reading the results from the
 * world, the shared log and the phone's recorded calls.
 */
#include "services/kv3_call_android.h"

#include <string>

#include "engine/platform/android_bridge.h"
#include "sdk/selfads/more_self_ads_panel.h"
#include "services/ads.h"
#include "services/ads_test.h"
#include "services/game_imp.h"
#include "services/game_zn.h"
#include "services/logs_zn.h"
#include "tests/services/services_fixture.h"

namespace {

using services_testing::ServicesTest;

class Kv3CallAndroidTest : public ServicesTest {};

TEST_F(Kv3CallAndroidTest, MoreGamesOpensThePanelWithoutItsExitButton) {
  Kv3CallAndroid::ShowMoreGames();
  world().stepFrames(1);
  auto* panel = world().findFirst<ZnSDK::SelfAds::MoreSelfAdsPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->gameObject()->findChild("ImgBg/BtnExit")->activeSelf());
  EXPECT_TRUE(Kv3CallAndroid::c());
}

TEST_F(Kv3CallAndroidTest, TheAdTestSceneInstallsTheReceiverAndDrivesTheOlderBridge) {
  // Removes the receiver that start-up installed, so the one found later must come from AdsTest.
  GameInterface::gameInterface.reset();
  world().createObject("Ads")->add<Ads>();
  AdsTest* test = world().createObject("AdsTest")->add<AdsTest>();
  world().stepFrames(1);
  EXPECT_NE(dynamic_cast<GameImp*>(GameInterface::gameInterface.get()), nullptr);
  EXPECT_EQ(GameZn::packageName, "com.ze.wimbrel");
  test->FullAdsBtn();
  EXPECT_TRUE(Ads::bShowAdmobIng);
  test->RewardAdsBtn();
  EXPECT_EQ(LogsZn::logstr, "showInterstitialAd\r\nshowRewardedVideoAd\r\n");
  int calls = 0;
  for (const std::string& c : world().service<engine::AndroidBridge>().calls())
    calls += c.rfind("static zn.znsdk.AdsManager.", 0) == 0;
  EXPECT_EQ(calls, 2);
}

} // namespace
