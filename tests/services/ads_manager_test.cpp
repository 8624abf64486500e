/*
 * Checks the game's static ad entry points against the running kit: rewarded ads, full-screen ads
 * and the banner. A request leaves its reward number in GameImp::fr and its extra action in
 * GameInterface::rewardAction, and the payment that comes seconds later works from what is there
 * by then. The tests therefore ask, advance the world's clock, and compare coins, items, saved
 * values and the ad network's recorded calls. The last test runs without the fixture to see what
 * happens when the kit was not started.
 */
#include "services/ads_manager.h"

#include <string>
#include <vector>

#include "engine/platform/ad_network_client.h"
#include "sdk/ads/ad_mgr.h"
#include "sdk/ads/banner.h"
#include "sdk/ads/banner_manager_base.h"
#include "sdk/ads/interstitial_manager_base.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_mgr.h"
#include "services/game_imp.h"
#include "services/game_interface.h"
#include "services/reward_item.h"
#include "tests/services/services_fixture.h"

namespace {

using services_testing::ServicesTest;

// The game started in its menu scene with the kit's first ads loaded.
class AdsManagerTest : public ServicesTest {
protected:
  // The log is cleared once the kit has settled, so that countInfo does not see lines from the
  // start-up.
  void SetUp() override {
    ServicesTest::SetUp();
    settleKit();
    logs.clear();
  }
  ZnSDK::Ad::AdMgr& ads() { return *ZnSDK::Ad::AdMgr::Instance(); }
  // Null means that the banner manager shows nothing or something other than a Banner. A banner
  // that is merely covered still returns its view, with isVisible() false.
  engine::BannerView* bannerView() {
    auto* banner = dynamic_cast<ZnSDK::Ad::Banner*>(ads().BannerManager()->CurShowedAd());
    return banner ? banner->BannerView().get() : nullptr;
  }
  int countInfo(const std::string& line) const {
    int n = 0;
    for (auto& l : logs.lines(engine::log::Level::Info)) n += l == line ? 1 : 0;
    return n;
  }
  int interstitialShows() {
    int n = 0;
    // rfind with position 0 matches at the start of the text only, so this counts calls that begin
    // with the prefix, whatever follows it.
    for (auto& c : engine::World::get().service<engine::AdNetworkClient>().calls())
      n += c.rfind("interstitial.show", 0) == 0 ? 1 : 0;
    return n;
  }
};

TEST_F(AdsManagerTest, ARewardedAdAskedForInTheMenuGrantsItsRewardOnceStored) {
  int medicals = medical().count;
  AdsManager::ShowRewardAds(static_cast<int>(RewardItem::Medical), "Medical");
  EXPECT_EQ(GameImp::fr, 5);
  EXPECT_EQ(countInfo("Zn++GetFreeCoint"), 1);
  world().advance(6);
  EXPECT_EQ(medical().count, medicals + 3);
  // The grant has to reach the saved value as well as the running game, under a key built from the
  // item's sprite name.
  EXPECT_EQ(store().getInt("P.count" + medical().spriteName), medicals + 3);
  world().advance(60);
  EXPECT_EQ(medical().count, medicals + 3) << "one paid ad, one grant";
}

TEST_F(AdsManagerTest, TheLastRequestBeforeThePaymentDecidesTheReward) {
  int coins = player().coins;
  AdsManager::ShowRewardAds(static_cast<int>(RewardItem::Revive), "Revive");
  // Replaces the pending Revive request: fr becomes -1, and the payment gives 2000 coins instead.
  AdsManager::ShowRewardAds("");
  EXPECT_EQ(GameImp::fr, -1);
  EXPECT_EQ(countInfo("Zn++GetFreeCoint"), 1) << "the one-argument form logs nothing";
  world().advance(6);
  EXPECT_EQ(player().coins, coins + 2000);
  EXPECT_EQ(store().getInt("P.coins"), coins + 2000);
}

TEST_F(AdsManagerTest, TheExtraActionRunsOnceAfterTheCoinsAndOnlyForItsOwnRequest) {
  int coins = player().coins;
  int runs = 0, coinsSeen = 0;
  // The action notes the coins it sees. Reading the old amount plus 2000 proves that the coins
  // were added before it ran.
  AdsManager::ShowRewardAds([&] { ++runs, coinsSeen = player().coins; }, -1, "Default");
  world().advance(6);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(coinsSeen, coins + 2000);

  AdsManager::ShowRewardAds([&] { ++runs; }, -1, "Default");
  AdsManager::ShowRewardAds(static_cast<int>(RewardItem::Medical), "Medical");
  EXPECT_EQ(GameInterface::rewardAction, nullptr) << "a new request replaces the action";
  world().advance(6);
  EXPECT_EQ(runs, 1);

  AdsManager::ShowRewardAds([&] { ++runs; }, -1, "Default");
  // A scene change drops the pending action, so a payment that arrives later cannot call into
  // objects of the old scene.
  enterScene("map1");
  EXPECT_EQ(GameInterface::rewardAction, nullptr) << "the asking scene is gone";
  world().advance(6);
  EXPECT_EQ(runs, 1);
}

TEST_F(AdsManagerTest, FullAdsRunTheirActionOnceAndWithinTheCooldownWithoutAnAd) {
  int first = 0, second = 0, third = 0;
  AdsManager::ShowFullAds([&] { ++first; }, false);
  world().advance(0.2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(interstitialShows(), 1);
  // Just 0.2 s have passed since the first ad, which is inside the cooldown: the action runs
  // within the call and the show count stays at 1. After the 8 s below, the next request shows an
  // ad again and the count becomes 2.
  AdsManager::ShowFullAds([&] { ++second; }, true);
  EXPECT_EQ(second, 1) << "within 1 s of the last one the action runs at once";
  EXPECT_EQ(interstitialShows(), 1);
  EXPECT_EQ(countInfo("AD: ShowInterstitial at CD time 1"), 1);
  world().advance(8);
  EXPECT_EQ(first, 1);
  AdsManager::ShowFullAdsNoAdZn([&] { ++third; });
  world().advance(8);
  EXPECT_EQ(third, 1);
  EXPECT_EQ(interstitialShows(), 2);
  EXPECT_EQ(first + second, 2);
}

TEST_F(AdsManagerTest, TheBannerHidesForDialogsAndWhileAnInterstitialShows) {
  ASSERT_NE(bannerView(), nullptr);
  EXPECT_TRUE(bannerView()->isVisible());
  AdsManager::HideBanner();
  EXPECT_EQ(bannerView(), nullptr);
  AdsManager::ShowBanner();
  world().advance(0.1);
  ASSERT_NE(bannerView(), nullptr);
  EXPECT_TRUE(bannerView()->isVisible());

  // Unlike HideBanner, an interstitial leaves the banner registered and just makes its view
  // invisible, so it can come back by itself afterwards.
  AdsManager::ShowFullAds(nullptr, false);
  world().advance(0.2);
  ASSERT_NE(bannerView(), nullptr) << "the banner manager still counts it as shown";
  EXPECT_FALSE(bannerView()->isVisible());
  world().advance(3);
  EXPECT_TRUE(bannerView()->isVisible());
}

// Uses plain TEST, so no fixture starts the kit. The world is reset before and after, because it
// is shared with the other tests.
TEST(AdsManagerNoKitTest, WithoutTheKitFullAdsRunAtOnceAndRewardsNever) {
  engine::World::get().resetForTest();
  int ran = 0;
  AdsManager::ShowFullAds([&] { ++ran; }, false);
  EXPECT_EQ(ran, 1);
  // The action is static and could still hold one from an earlier test.
  GameInterface::rewardAction = nullptr;
  AdsManager::ShowRewardAds(4, "Grenade");
  engine::World::get().advance(6);
  EXPECT_EQ(GameImp::fr, 4);
  engine::World::get().resetForTest();
}

} // namespace
