/*
 * Runs the controllers of the kit's test scenes as a scene would: each is added to a fresh object
 * and given one frame to start. The tests then call the handlers behind the scene's buttons and
 * look for their log lines, overlays or panels. The fixture points the data folder at a scratch
 * folder and fixes the screen size.
 */
#include "sdk/core/test_sdk.h"

#include <string>

#include "engine/platform/ad_network_client.h"
#include "engine/platform/app_folders.h"
#include "engine/platform/screen.h"
#include "sdk/ads/sdk_loading.h"
#include "sdk/core/analytics.h"
#include "sdk/core/fire_base_mgr.h"
#include "sdk/core/sdk_mgr.h"
#include "sdk/selfads/more_self_ads_panel.h"
#include "tests/engine/content/content_folder.h"
#include "tests/sdk/core/kit_fixture.h"

namespace {

using ZnSDK::SelfAds::MoreSelfAdsPanel;

class TestScenesTest : public kit::testing::KitTest {
protected:
  void SetUp() override {
    KitTest::SetUp();
    engine::AppFolders::setDataFolder(scratch.root());
    engine::Screen::setSize(800, 480);
  }
  void TearDown() override {
    // The size set in SetUp is put back so that it does not carry over into later tests.
    engine::Screen::reset();
    KitTest::TearDown();
  }
  // The frame lets the controller's start code run, so the tests receive it ready for use.
  template <class T> T* make() {
    T* c = world().createObject("Controller")->add<T>();
    frames(1);
    return c;
  }
  engine::testing::ContentFolder scratch;
};

TEST_F(TestScenesTest, TestSDKStartsTheKitAndItsHandlersWriteTheirLines) {
  TestSDK* sdk = make<TestSDK>();
  EXPECT_TRUE(ZnSDK::SDKMgr::Instance()->IsInitedSDK());
  EXPECT_TRUE(logs.contains(engine::log::Level::Info, "TestSDK: LastCloseAdTime"));
  sdk->ShowFullads();
  // No interstitial is loaded at this point, yet the action that follows the ad must still run;
  // the error line checked after settling is written by it.
  EXPECT_TRUE(logs.contains(engine::log::Level::Info, "Interstitial IsLoaded: False"));
  settle();
  EXPECT_TRUE(logs.contains(engine::log::Level::Error, "CCCCCCC")) << "the next action runs";
  sdk->GDPRAccpet(false);
  EXPECT_TRUE(logs.contains(engine::log::Level::Info, "GDPRAccpet Result: False"));
  sdk->DisableEvent();
  EXPECT_FALSE(ZnSDK::Analytics::Analytics::IsEnableAnalytics());
  sdk->EnableEvent();
  EXPECT_TRUE(ZnSDK::Analytics::Analytics::IsEnableAnalytics());
  sdk->ShowBanner();
  EXPECT_FALSE(ZnSDK::SdkLoading::IsHide()) << "the loading overlay with its tips";
  sdk->EnableMediationTestSuite();
  settle();
  EXPECT_TRUE(logs.contains(engine::log::Level::Info, "OpenAdInspector:"));
  sdk->LoadMenuScene();
  settle();
  // The menu is the scene with build index 0, and it becomes active only after the load has
  // settled.
  EXPECT_EQ(world().activeScene().buildIndex, 0);
}

TEST_F(TestScenesTest, TestSelfAdsOpensTheMoreGamesPanelWithItsExitButton) {
  make<TestSelfAds>();
  MoreSelfAdsPanel* panel = world().findFirst<MoreSelfAdsPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->gameObject()->findChild("ImgBg/BtnExit")->activeSelf());
}

TEST_F(TestScenesTest, TestFirebaseKeepsAManagerOfItsOwnAndNeverStartsIt) {
  TestFirebase* test = make<TestFirebase>();
  ASSERT_NE(test->FireBaseMgr(), nullptr);
  // The scene's manager is a separate object from the shared instance, so starting the kit
  // elsewhere would not initialize it.
  EXPECT_NE(test->FireBaseMgr(), &ZnSDK::FireBaseMgr::Instance());
  test->InitFirebase();
  settle();
  // Even after the handler has run and everything has settled, this manager stays uninitialized.
  EXPECT_FALSE(test->FireBaseMgr()->FirebaseInitialized());
}

} // namespace
