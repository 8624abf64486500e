/*
 * Checks the full-screen gun offer in the menu scene: which gun it shows, how advertisements or
 * coins unlock it, and what it offers next. The fixture starts in a mission, loads the menu scene
 * over it and reaches the screen through its static script pointer. Tests lock the guns they need
 * before calling Show, because the offer is drawn from the locked guns and disappears when there
 * are none.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/state/guns.h"
#include "tests/ui/ingame/map_scene_fixture.h"
#include "ui/menus/get_msg.h"
#include "ui/menus/recommend_ui.h"
#include "ui/menus/string_zn.h"
#include "ui/menus/wp_recommend.h"

namespace {

constexpr int kAwp = static_cast<int>(GUNS::AWP);
constexpr int kAk47 = static_cast<int>(GUNS::AK47);

// The menu scene, reached from a mission as the game does.
class RecommendUITest : public map_testing::MapSceneTest {
protected:
  void SetUp() override {
    MapSceneTest::SetUp();
    ASSERT_TRUE(world().loadScene("UI2"));
    world().advance(1);
    ASSERT_NE(RecommendUI::recommendUIScript.get(), nullptr);
    // Back returns to the state that was current when the screen opened, so a known one is set
    // before Show is called.
    GameR::gameState = GameState::WEAPON;
  }
  RecommendUI& screen() { return *RecommendUI::recommendUIScript; }
  engine::GameObject* root() { return screen().recommendUIObj.get(); }
};

TEST_F(RecommendUITest, WithEveryGunOwnedOnlyTheOwnGunsShowAndBackReturnsToTheTab) {
  screen().Show(true);
  ASSERT_TRUE(root()->activeSelf());
  EXPECT_EQ(GameR::gameState, GameState::RECOMMANDUI);
  EXPECT_FALSE(screen().recommand->activeSelf()) << "nothing locked to offer";
  int mainGun = player().curSelectedMainGun;
  EXPECT_EQ(screen().mainWpName->getText(), gunsName(mainGun));
  EXPECT_TRUE(under(root(), std::string("Wp1/MainWp/") + gunsName(mainGun))->activeSelf());
  EXPECT_FALSE(under(root(), "Wp1/none")->activeSelf());
  click(under(root(), "Back"));
  EXPECT_FALSE(root()->activeSelf());
  EXPECT_EQ(GameR::gameState, GameState::WEAPON);
}

TEST_F(RecommendUITest, WatchingUnlocksTheOfferedGunAtItsCountAndOffersTheNext) {
  WeaponR& awp = weapon(kAwp);
  lock(kAwp);
  // With a count of two, the first advertisement must only be recorded and the second must unlock
  // the gun.
  awp.watchAds = 2;
  screen().Show(true);
  ASSERT_TRUE(screen().recommand->activeSelf());
  EXPECT_EQ(screen().curTjWp, kAwp);
  EXPECT_TRUE(under(root(), "Recommand/RecommandWp/AWP")->activeSelf());
  EXPECT_EQ(screen().price->getText(), StringZn::Format(StringZn::Coins, awp.priceCoins));
  click(under(root(), "Recommand/Watch"));
  adPays();
  EXPECT_EQ(awp.watchedAds, 1);
  EXPECT_FALSE(awp.Active()) << "one short of the count";
  EXPECT_EQ(screen().watchedVideo->getText(), StringZn::Format(StringZn::WatchedVideo, 1));
  // Locked only now: the first offer could be nothing but the AWP, and once that is unlocked the
  // AK47 is the single gun left to offer.
  lock(kAk47);
  click(under(root(), "Recommand/Watch"));
  adPays();
  EXPECT_TRUE(awp.Active());
  EXPECT_EQ(player().curSelectedGun, kAwp);
  EXPECT_EQ(GameR::gameState, GameState::GETMSG);
  EXPECT_EQ(screen().curTjWp, kAk47) << "a new offer";
  EXPECT_FALSE(under(root(), "Recommand/RecommandWp/AWP")->activeSelf());
  EXPECT_TRUE(under(root(), "Recommand/RecommandWp/AK47")->activeSelf());
}

TEST_F(RecommendUITest, BuyChargesTheCoinPrice) {
  WeaponR& awp = weapon(kAwp);
  lock(kAwp);
  // The ten coins above the price must remain, which shows that exactly the price was taken.
  player().coins = awp.priceCoins + 10;
  screen().Show(true);
  click(under(root(), "Recommand/Buy"));
  EXPECT_TRUE(awp.Active());
  EXPECT_EQ(player().coins, 10);
  EXPECT_FALSE(screen().recommand->activeSelf()) << "nothing locked is left";
}

} // namespace
