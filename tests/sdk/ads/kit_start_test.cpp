/*
 * Runs the kit from its real entry, the UI2 scene, instead of building managers by hand. Loading
 * the scene initialises AdMgr, a banner becomes visible, and a component added afterwards asks for
 * a reward that must pay once.
 */
#include "engine/scene/game_object.h"
#include "sdk/ads/ad_mgr.h"
#include "sdk/ads/banner.h"
#include "sdk/ads/banner_manager_base.h"
#include "sdk/ads/reward_manager_base.h"
#include "sdk/ads/sdk_gdpr_consent_dialog.h"
#include "tests/sdk/ads/ads_fixture.h"

namespace {

// Asks for a rewarded ad when it starts, as a screen of the game would.
class RewardAsker : public engine::Component {
public:
  int paid = 0;
  void start() override {
    ZnSDK::Ad::AdMgr::Instance()->RewardManager()->ShowReward(
        [this] { ++paid; }, "Test", nullptr, false,
        std::string("Ad Load Failed, Please Try Again Later!"));
  }
};

// Derives from KitTest, not AdsTest, whose SetUp would blank the configured unit ids.
class KitStartTest : public kit::testing::KitTest {};

TEST_F(KitStartTest, TheMenuStartsTheKitShowsTheBannerAndARewardPaysOnce) {
  ASSERT_TRUE(world().loadScene("UI2"));
  frames(1);
  ZnSDK::Ad::AdMgr* mgr = ZnSDK::Ad::AdMgr::Instance();
  ASSERT_TRUE(mgr->IsInited());
  world().advance(3);
  ASSERT_NE(mgr->BannerManager(), nullptr);
  auto* banner = dynamic_cast<ZnSDK::Ad::Banner*>(mgr->BannerManager()->CurShowedAd());
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->BannerView()->isVisible());
  // The dialog is optional here: if the start opened one, it is closed before the reward is asked
  // for.
  if (auto* dialog = world().findFirst<SdkGDPRConsentDialog>()) dialog->Close();

  auto* asker = world().createObject("Asker")->add<RewardAsker>();
  world().advance(5);
  EXPECT_EQ(asker->paid, 1);
  EXPECT_TRUE(logs.contains(engine::log::Level::Info, "AD: Reward UserEarnedReward, Id:0"));
}

} // namespace
