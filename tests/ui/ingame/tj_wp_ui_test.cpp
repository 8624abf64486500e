/*
 * Opens the weapon offer from the HUD or by weapon number and checks what its buttons do to coins,
 * ownership and game state. Showing the offer puts the game in WPTJ, and closing it leads to
 * GAMEPLAY. Unlock charges priceCoins when it can, whereas OK leaves without buying.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/widgets/sprite.h"
#include "game/state/guns.h"
#include "tests/ui/ingame/map_scene_fixture.h"
#include "ui/ingame/tj_wp_ui.h"

namespace {

constexpr int kAwp = static_cast<int>(GUNS::AWP);

class TJWpUITest : public map_testing::MapSceneTest {
protected:
  TJWpUI& dialog() { return *TJWpUI::tJWpUIScript; }
  engine::GameObject* root() { return dialog().tJWpUI.get(); }
};

TEST_F(TJWpUITest, TheHudsButtonShowsTheListPriceWhileUnlockChargesTheCoinPrice) {
  // The two prices must differ, or the test could not tell the one displayed from the one charged.
  ASSERT_EQ(weapon(kAwp).price, 8000);
  ASSERT_EQ(weapon(kAwp).priceCoins, 14000);
  hud("RecommandWP");
  ASSERT_TRUE(root()->activeInHierarchy());
  EXPECT_EQ(GameR::gameState, GameState::WPTJ);
  EXPECT_EQ(dialog().curTjWeapon, kAwp);
  EXPECT_EQ(dialog().price->getText(), "8000Coins");
  EXPECT_EQ(dialog().gunName->getText(), "AWP");
  EXPECT_EQ(dialog().gunSprite->getSpriteName(), weapon(kAwp).spriteName);

  struct Case {
    const char* what;
    bool locked;
    int coins;
    int priceCoins;
    int charged;
    bool closes;
  };
  for (auto [what, locked, coins, priceCoins, charged, closes] :
       {Case{"enough coins", true, 20000, 14000, 14000, true},
        Case{"too few coins", true, 100, 14000, 0, false},
        Case{"no coin price", true, 20000, 0, 0, false},
        Case{"owned already", false, 20000, 14000, 0, true}}) {
    SCOPED_TRACE(what);
    // All rows share one scene, and a refused row leaves the dialog open in its own state. State,
    // lock, price and coins are therefore set again before the offer is shown.
    GameR::gameState = GameState::GAMEPLAY;
    weapon(kAwp).heldLocked = locked;
    weapon(kAwp).priceCoins = priceCoins;
    player().coins = coins;
    dialog().ShowRecommandWp(kAwp);
    click(under(root(), "Unlock"));
    // The first row leaves 20000 - 14000 = 6000 coins. An owned weapon closes the dialog free of
    // charge, and a coin price of 0 counts as not for sale, not as a gift.
    EXPECT_EQ(player().coins, coins - charged);
    EXPECT_EQ(root()->activeSelf(), !closes);
    EXPECT_EQ(weapon(kAwp).Active(), charged > 0 || !locked);
    if (closes) {
      EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
    }
  }
}

TEST_F(TJWpUITest, OkClosesToPlayWithoutAPurchaseWhateverTheStateBefore) {
  lock(kAwp);
  player().coins = 20000;
  GameR::gameState = GameState::PAUSE;
  dialog().ShowRecommandWp(kAwp);
  // The earlier state is recorded in preState, but closing does not return to it: an offer opened
  // from PAUSE still ends in GAMEPLAY.
  EXPECT_EQ(dialog().preState, GameState::PAUSE);
  click(under(root(), "OK"));
  EXPECT_FALSE(root()->activeSelf());
  EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
  EXPECT_EQ(player().coins, 20000);
  EXPECT_FALSE(weapon(kAwp).Active());
}

TEST_F(TJWpUITest, AWeaponOutsideTheTableOpensNothing) {
  // The number is refused before anything changes, so the state stays GAMEPLAY and a warning is
  // the one trace left.
  dialog().ShowRecommandWp(99);
  EXPECT_FALSE(root()->activeSelf());
  EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
  EXPECT_TRUE(logs.contains(engine::log::Level::Warning, "no weapon 99"));
}

} // namespace
