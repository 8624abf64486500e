/*
 * Checks that the kit's shared configuration is the game's own SDKConfigImp, and that the menu
 * scene starts the kit once with the game's objects. Instance() hands out one shared object, so
 * values set on it stay until Reset(). The start-up test reads the log and the sent events to see
 * how often the kit began.
 */
#include "services/sdk_config_imp.h"

#include <algorithm>
#include <set>

#include "sdk/core/fire_base_mgr.h"
#include "sdk/core/sdk_mgr.h"
#include "services/sdk_imp.h"
#include "tests/sdk/core/kit_fixture.h"

namespace {

using ZnSDK::Config::SDKConfig;

class SDKConfigImpTest : public kit::testing::KitTest {};

TEST_F(SDKConfigImpTest, InstanceIsTheGamesConfiguration) {
  SDKConfig& config = SDKConfig::Instance();
  ASSERT_NE(dynamic_cast<SDKConfigImp*>(&config), nullptr);
  EXPECT_EQ(config.PackageName(), "com.tavik.vantorel");
  EXPECT_EQ(config.PublishName(), "TAVIK");
  EXPECT_FALSE(config.IsBannerLoadedShow_2());
  EXPECT_TRUE(config.IsLoadReward_AtStartGame());
  EXPECT_TRUE(config.IsLoadReward_AtClose());
  EXPECT_EQ(config.ServiceLink(), config.Url_Privacy());
  EXPECT_FALSE(config.Url_Privacy().empty());
  // Release builds have no unit beyond the game's own six.
  EXPECT_TRUE(config.BannerID2().empty());
  EXPECT_TRUE(config.InterstitialAdID3().empty());
  EXPECT_TRUE(config.OpenAdID1().empty());
  // The flag swaps the package name and the ad units for test values on the same object, so the
  // release values have to be checked before it is set.
  config.set_IsTest(true);
  EXPECT_EQ(config.PackageName(), "com.test.sdktools.test");
  EXPECT_EQ(config.BannerID1(), "pub-0000000000000000/1000000001");
}

TEST_F(SDKConfigImpTest, ReleaseIdsAreSixDistinctUnitsOfTheAppsAccount) {
  SDKConfig& config = SDKConfig::Instance();
  std::string app = config.r_Appid();
  // An app id is the account, a "~" and ten more characters. A unit id repeats the account,
  // followed by "/" and its own ten, hence the 11 in the length check below.
  auto tilde = app.find('~');
  ASSERT_NE(tilde, std::string::npos);
  std::string account = app.substr(0, tilde);
  EXPECT_EQ(app.size() - tilde - 1, 10u);
  std::set<std::string> ids;
  for (auto id : {config.BannerID1(), config.BannerID2_1(), config.InterstitialAdID1(),
                  config.InterstitialAdID2(), config.RewardedAdID1(), config.RewardedAdID2()}) {
    EXPECT_EQ(id.rfind(account + "/", 0), 0u) << id;
    EXPECT_EQ(id.size(), account.size() + 11) << id;
    ids.insert(id);
  }
  // The set drops duplicates, so one unit id used in two places would give 5.
  EXPECT_EQ(ids.size(), 6u);
}

TEST_F(SDKConfigImpTest, OverridesKeepTheirOwnValuesThroughTheSetters) {
  SDKConfig& config = SDKConfig::Instance();
  config.set_r_PackageName("com.other");
  config.set_IsBannerLoadedShow_2(true);
  EXPECT_EQ(config.PackageName(), "com.other");
  EXPECT_TRUE(config.IsBannerLoadedShow_2());
  SDKConfig::Reset();
  // Asks Instance() again instead of using config, because that reference may not outlive Reset().
  EXPECT_EQ(SDKConfig::Instance().PackageName(), "com.tavik.vantorel");
  EXPECT_FALSE(SDKConfig::Instance().IsBannerLoadedShow_2());
}

TEST_F(SDKConfigImpTest, SDKImpLogsTheRemoteKey) {
  SDKImp sdk;
  auto& remote = ZnSDK::FireBaseMgr::Instance().FireBaseRemoteConfig();
  sdk.FetchRemoteConfigSuccess(remote);
  // Before any remote value is active the key reads as empty, and the line is still logged with
  // nothing after the colon.
  EXPECT_TRUE(logs.contains(engine::log::Level::Info, "FetchRemoteConfig Key: "));
  activateRemoteValues({{"Key", "v42"}});
  logs.clear();
  sdk.FetchRemoteConfigSuccess(remote);
  auto lines = infoLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "FetchRemoteConfig Key: v42"), lines.end());
}

TEST_F(SDKConfigImpTest, TheMenuSceneStartsTheKitOnceWithTheGamesObjects) {
  ASSERT_TRUE(world().loadScene("UI2"));
  // Start-up takes more than the scene load itself, so the kit is checked only once it has
  // settled.
  settle();
  auto* mgr = ZnSDK::SDKMgr::Instance();
  ASSERT_TRUE(mgr->IsInitedSDK());
  EXPECT_NE(dynamic_cast<SDKImp*>(mgr->SDK()), nullptr);
  EXPECT_NE(dynamic_cast<SDKConfigImp*>(mgr->SDKConfig()), nullptr);
  // Visiting the menu again keeps the one kit and starts nothing twice.
  ASSERT_TRUE(world().loadScene("UI2"));
  settle();
  auto lines = infoLines();
  // The log was not cleared between the two visits, so one entry means that the second visit
  // started nothing.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "InitSDK"), 1);
  EXPECT_EQ(ZnSDK::SDKMgr::Instance(), mgr);
  auto sent = events();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "InitSDK"), 1);
  EXPECT_NE(std::find(sent.begin(), sent.end(), "InitSDK_InitFirebase_Available"), sent.end());
}

} // namespace
