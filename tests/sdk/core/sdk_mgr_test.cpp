/*
 * Checks how SDKMgr brings the kit up and passes fetched remote values to the game. A start goes
 * through the app configuration, Firebase and the ad manager, and the tests follow it through log
 * lines, held or sent analytics events and the calls recorded by fake platform services.
 * RecordingSDK plays the game's side and counts the callbacks that reach it. Fetch results may
 * come from another thread, and they reach the game when the main thread runs its next frame.
 */
#include "sdk/core/sdk_mgr.h"

#include <algorithm>
#include <thread>

#include "engine/platform/game_analytics_client.h"
#include "engine/platform/screen.h"
#include "engine/platform/social_client.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/game_object.h"
#include "sdk/ads/ad_mgr.h"
#include "sdk/core/analytics.h"
#include "sdk/core/facebook_sdk_script.h"
#include "sdk/core/file_mgr.h"
#include "sdk/core/game_analytics_script.h"
#include "sdk/core/game_analytics_settings.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_tools.h"
#include "sdk/selfads/self_ads_mgr.h"
#include "tests/sdk/core/kit_fixture.h"

namespace {

using ZnSDK::SDKMgr;
using ZnSDK::Config::SDKConfig;

class RecordingSDK : public ZnSDK::ISDK {
public:
  // Stays 0 until a successful fetch is delivered, so a test can tell a dropped result from one
  // delivered twice.
  int fetched = 0;
  void FetchRemoteConfigSuccess(ZnSDK::RemoteConfig::FireBaseRemoteConfig&) override { ++fetched; }
};

class SDKMgrTest : public kit::testing::KitTest {
protected:
  // Held as a member so that tests can compare SDK() with it and read its counter after InitSDK
  // has been given the same pointer.
  std::shared_ptr<RecordingSDK> sdk = std::make_shared<RecordingSDK>();
  void initSDK() { SDKMgr::Instance()->InitSDK(sdk, SDKConfig::Instance()); }
  // Index of the first info line equal to `line`, or -1.
  int lineIndex(const std::string& line) const {
    // The search runs on a local copy, so both iterators come from one container and their
    // distance is a valid index.
    auto lines = infoLines();
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
  }
};

TEST_F(SDKMgrTest, FirstStartRunsEveryStepInOrder) {
  SDKMgr* mgr = SDKMgr::Instance();
  EXPECT_EQ(mgr->gameObject()->name(), "SDKMgr");
  EXPECT_TRUE(mgr->gameObject()->isPersistent());
  EXPECT_FALSE(mgr->IsInitedSDK());
  initSDK();

  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
  EXPECT_TRUE(mgr->IsInitedSDK());
  // The default of -1 tells a missing key from the stored 0 that marks the first run as done.
  EXPECT_EQ(engine::preferences().getInt("InitSDKFirst", -1), 0);
  EXPECT_FALSE(mgr->IsInitSDKFirst());
  std::vector<int> order{lineIndex("InitSDK"), lineIndex("ZnSDK: 正在使用正式广告"),
                         lineIndex("Firebase: Initialize")};
  // A missing line gives -1, which could still sort correctly in first place, so presence is
  // checked before order.
  for (int i : order) EXPECT_GE(i, 0);
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));

  EXPECT_EQ(mgr->SDK(), sdk.get());
  EXPECT_EQ(mgr->SDKConfig(), &SDKConfig::Instance());
  ASSERT_NE(mgr->SelfAdsMgr(), nullptr);
  EXPECT_EQ(mgr->SelfAdsMgr(), ZnSDK::SelfAds::SelfAdsMgr::Instance());
  EXPECT_NE(mgr->gameObject()->get<ZnSDK::FacebookSDKScript>(), nullptr);
  EXPECT_NE(mgr->gameObject()->get<ZnSDK::GameAnalyticsScript>(), nullptr);
  engine::GameObject* settings = world().findByName("GameAnalytics");
  ASSERT_NE(settings, nullptr);
  EXPECT_NE(settings->get<ZnSDK::GameAnalyticsSettings>(), nullptr);
  EXPECT_EQ(mgr->FireBaseMgr(), &ZnSDK::FireBaseMgr::Instance());
  ASSERT_NE(mgr->AdMgr(), nullptr);
  EXPECT_TRUE(mgr->AdMgr()->IsInited());
  EXPECT_NE(world().findByName("MainThreadExecuter"), nullptr);

  settle();
  // The exact list fixes both order and count: the first-run event sits between InitSDK and the
  // configuration step, and Firebase reports itself available only after the ad manager's step has
  // begun.
  EXPECT_EQ(events(),
            (std::vector<std::string>{"InitSDK", "InitSDK_InitSDKFirst", "InitSDK_InitAppConfig",
                                      "InitSDK_InitAppConfig_Success", "InitSDK_InitFirebase",
                                      "InitSDK_InitADMgr", "AD_LocateGDPR_True",
                                      "InitSDK_InitFirebase_Available"}));
  EXPECT_TRUE(engine::World::get().service<engine::GameAnalyticsClient>().isInitialized());
  EXPECT_EQ(engine::World::get().service<engine::SocialClient>().calls(),
            (std::vector<std::string>{"init", "activateApp"}));
  EXPECT_TRUE(engine::World::get().service<engine::AnalyticsClient>().collectionEnabled());
  EXPECT_TRUE(engine::World::get().service<engine::RemoteConfig>().calls().empty())
      << "the start fetches nothing";
}

TEST_F(SDKMgrTest, LaterLaunchesSkipTheFirstRunEvent) {
  // A stored 0 is what a first start leaves behind, so this start counts as a later one and
  // InitSDK_InitSDKFirst drops out of second place.
  engine::preferences().setInt("InitSDKFirst", 0);
  initSDK();
  settle();
  auto sent = events();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], "InitSDK");
  EXPECT_EQ(sent[1], "InitSDK_InitAppConfig");
}

TEST_F(SDKMgrTest, ASecondStartDoesNothing) {
  initSDK();
  settle();
  size_t sentOnce = events().size();
  // A different game object is passed the second time, so the check on SDK() shows that the first
  // one is kept and not replaced.
  auto other = std::make_shared<RecordingSDK>();
  SDKMgr::Instance()->InitSDK(other, SDKConfig::Instance());
  settle();
  EXPECT_EQ(events().size(), sentOnce);
  EXPECT_EQ(SDKMgr::Instance()->SDK(), sdk.get());
  EXPECT_EQ(SDKMgr::Instance()->gameObject()->getAll<ZnSDK::FacebookSDKScript>().size(), 1u);
  int settings = 0;
  // The comparison adds 1 for each object with that name; a repeated start would make the sum 2.
  for (auto* o : world().objects()) settings += o->name() == "GameAnalytics";
  EXPECT_EQ(settings, 1);
  auto lines = infoLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "InitSDK"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Firebase: Initialize"), 1);
}

TEST_F(SDKMgrTest, InstanceAdoptsAnAuthoredFacade) {
  // A facade already in the scene is taken as the instance, and no object named SDKMgr is created
  // beside it.
  auto* authored = world().createObject("Kit")->add<SDKMgr>();
  EXPECT_EQ(SDKMgr::Instance(), authored);
  EXPECT_EQ(world().findByName("SDKMgr"), nullptr);
}

TEST_F(SDKMgrTest, AppConfigSelectsAdsAndLogging) {
  // In each row, read says whether the file counts as a usable configuration. It decides between
  // the success and failure events and whether the null warning is logged.
  struct Case {
    const char* name;
    std::string body;
    int status;
    bool isTest, logging, read;
  };
  // A readable file without LogEnable turns logging off, while an unusable one leaves it on. One
  // field of the wrong type rejects the whole file: with IsTestAd as the string "true", the row
  // expects the failure event although LogEnable is a proper boolean.
  const Case cases[] = {
      {"both on", R"({"IsTestAd": true, "LogEnable": true})", 200, true, true, true},
      {"test ads only", R"({"IsTestAd": true})", 200, true, false, true},
      {"empty object", "{}", 200, false, false, true},
      {"missing file", "", 404, false, true, false},
      {"empty file", "", 200, false, true, false},
      {"not json", "{ IsTestAd: true", 200, false, true, false},
      {"not an object", "[true]", 200, false, true, false},
      {"not a boolean", R"({"IsTestAd": "true", "LogEnable": true})", 200, false, true, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs a fresh runtime, or the configuration and the held events of the row before
    // would leak into this one.
    ASSERT_TRUE(engine::startRuntime({}));
    // Logging is switched on first because an earlier row may have switched it off, and because
    // the rows with an unusable file expect this value to survive.
    engine::log::setEnabled(true);
    logs.clear();
    routeAppConfig(c.body, c.status);
    SDKMgr::Instance()->InitAppConfig();
    EXPECT_EQ(SDKConfig::Instance().IsTest(), c.isTest);
    EXPECT_EQ(SDKConfig::Instance().BannerID1(),
              c.isTest ? "pub-0000000000000000/1000000001" : SDKConfig::Instance().r_BannerID1());
    EXPECT_EQ(engine::log::enabled(), c.logging);
    engine::log::setEnabled(true);
    EXPECT_EQ(logs.contains(engine::log::Level::Warning, "ZnSDK: AppConfig is null"), !c.read);
    if (c.read && c.isTest) {
      auto lines = infoLines();
      EXPECT_NE(std::find(lines.begin(), lines.end(), "ZnSDK: 正在使用测试广告"), lines.end());
    }
    // Analytics has not been started here, so the events are still in the held list: one for the
    // step and one for its outcome.
    auto held = ZnSDK::Analytics::Analytics::EventList();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0], "InitSDK_InitAppConfig");
    EXPECT_EQ(held[1],
              c.read ? "InitSDK_InitAppConfig_Success" : "InitSDK_InitAppConfig_Failed_ConfigFile");
  }
}

TEST_F(SDKMgrTest, FetchResultFromAnotherThreadReachesTheGameOnTheMainThreadOnSuccessOnly) {
  initSDK();
  settle();
  auto handler = SDKMgr::Instance()->FetchResultHandler();
  ASSERT_TRUE(handler);
  using Status = ZnSDK::RemoteConfig::FireBaseRemoteConfig::LastFetchStatus;
  // Joining before the frame makes sure both results have been handed in, so a count of 0 means
  // they were ignored and not merely late.
  std::thread([&] {
    handler(Status::Failure);
    handler(Status::Pending);
  }).join();
  frames(1);
  EXPECT_EQ(sdk->fetched, 0);

  // The values must be active before the handler reports success, because the delivery logs the
  // list it reads from them.
  activateRemoteValues({{"SelfGamesConfig", "<Games version=\"2\"/>"}});
  logs.clear();
  std::thread([&] { handler(Status::Success); }).join();
  EXPECT_EQ(sdk->fetched, 0) << "nothing runs on the calling thread";
  frames(1);
  EXPECT_EQ(sdk->fetched, 1);
  EXPECT_GE(lineIndex("Firebase: RemoteSelfGamesConfig:<Games version=\"2\"/>"), 0);
}

TEST_F(SDKMgrTest, AMalformedRemoteListIsHandedOnWithoutHarm) {
  initSDK();
  settle();
  // Broken markup, a control byte, a byte that is not valid UTF-8 and then 1,048,576 opening
  // brackets: the parser has to refuse this without crashing or running out of stack.
  std::string junk = std::string("<<\x01\xff not a list") + std::string(1 << 20, '<');
  activateRemoteValues({{"SelfGamesConfig", junk}});
  SDKMgr::Instance()->FetchResultHandler()(
      ZnSDK::RemoteConfig::FireBaseRemoteConfig::LastFetchStatus::Success);
  frames(1);
  // The game is still told of the fetch, since a bad game list does not make the fetch itself a
  // failure.
  EXPECT_EQ(sdk->fetched, 1);
  // The list's version cannot be read: the refusal is logged, and nothing is cached or listed.
  for (const std::string& e : logs.errors())
    EXPECT_TRUE(e.rfind("XML parse error: ", 0) == 0 ||
                e == "SelfAds: the list is not well-formed XML")
        << e.substr(0, 120);
  EXPECT_TRUE(logs.contains(engine::log::Level::Error, "SelfAds: the list is not well-formed XML"));
  auto* selfAds = ZnSDK::SelfAds::SelfAdsMgr::Instance();
  EXPECT_TRUE(selfAds->RemoteSelfAdsList().empty());
  // A cached copy would be read back later, so a refused list must leave no file behind.
  EXPECT_FALSE(ZnSDK::Tools::FileMgr().Exists(
      ZnSDK::Tools::SdkTools::PathForFile(ZnSDK::SelfAds::SelfAdsMgr::RemoteSelfAdsXMLData)));
}

} // namespace
