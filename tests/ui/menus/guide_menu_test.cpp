#include "ui/menus/guide_menu.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/preference_store.h"
#include "game/state/game_r.h"
#include "game/state/guns.h"
#include "game/state/prop_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "tests/ui/menus/menu_scene_fixture.h"
#include "ui/menus/level_s.h"
#include "ui/menus/store.h"

namespace {

using menus_testing::MenuSceneTest;

class GuideMenuTest : public MenuSceneTest {
protected:
  // The store open on its map tab and the first tip shown, as a scene would show it.
  void startTutorial() {
    toMainMenu();
    ASSERT_TRUE(play("click Play\nexpect screen MAP\n"));
    ASSERT_NE(GuideMenu::guideMenuScript.get(), nullptr);
    GuideMenu::guideMenuScript->Show(true, 1, 0);
  }
  bool tipShown(const std::string& path) { return shown("GuideMenu/" + path); }
};

TEST_F(GuideMenuTest, TheWalkThroughTheStoreLeavesTheCoinsWhereTheyWereAndEndsWithTheMap) {
  // The magazines are bought for the rifle the tutorial picks, so it must be owned.
  startTutorial();
  WeaponR& rifle = *GameR::weaponManager->GetWeapon(static_cast<int>(GUNS::SL8G));
  rifle.setActive(true, false);
  player().setCoins(123);
  PropR& kit = *GameR::propManager->medical;
  const int kits = kit.count;
  const int clips = rifle.clips;
  EXPECT_FALSE(GuideMenu::guideMenuScript->GuidedMenu());
  EXPECT_EQ(GameR::gameState, GameState::GUIDEMENU);
  EXPECT_TRUE(tipShown("guide1"));

  struct Step {
    const char* button;
    const char* tip; // shown after the click; empty for none
    const char* hidden;
    GameState saved; // the store state the next tip saved
  };
  for (auto s : {Step{"Defense", "guide2/BuyM", "guide1", GameState::DEFENSE},
                 Step{"BuyM", "guide2/Upgrade", "guide2/BuyM", GameState::DEFENSE},
                 Step{"Upgrade", "guide3", "guide2/Upgrade", GameState::DEFENSE},
                 Step{"Weapon", "guide4/LW8", "guide3", GameState::WEAPON},
                 Step{"LW8", "guide4/BuyClipsButton", "guide4/LW8", GameState::WEAPON},
                 Step{"BuyClipsButton", "guide5", "guide4", GameState::WEAPON},
                 Step{"TabMap", "guide6", "guide5", GameState::MAP},
                 Step{"Map1", "guide7", "guide6", GameState::LEVEL}}) {
    SCOPED_TRACE(s.button);
    ASSERT_TRUE(play(std::string("click ") + s.button + "\nexpect screen GUIDEMENU\n"));
    EXPECT_TRUE(tipShown(s.tip));
    EXPECT_FALSE(tipShown(s.hidden));
    EXPECT_EQ(GuideMenu::guideMenuScript->preGameState, s.saved);
    EXPECT_EQ(player().coins, 123);
  }
  EXPECT_EQ(kit.count, kits + 1);
  EXPECT_EQ(player().deflevel(), 1);
  EXPECT_EQ(rifle.clips, clips + 5);
  EXPECT_EQ(Store::storeScript->curSWp, static_cast<int>(GUNS::SL8G));

  play("click Play\n");
  EXPECT_FALSE(shown("GuideMenu"));
  EXPECT_EQ(GameR::gameState, GameState::LEVEL);
  EXPECT_TRUE(GuideMenu::guideMenuScript->GuidedMenu());
  // Stored before the map loads.
  EXPECT_EQ(engine::preferences().getString("GuidedMenuStr"), "true");
  EXPECT_EQ(LevelS::LScene, "map1");
  world().advance(4);
  EXPECT_EQ(world().activeScene().name, "map1");
}

TEST_F(GuideMenuTest, BuyingThreeKitsGrantsThreeKitPricesFirst) {
  toMainMenu();
  ASSERT_TRUE(
      play("click Play\nclick Defense\nclick Add\nclick Add\nexpect text MedicalCount 3\n"));
  GuideMenu::guideMenuScript->Show(true, 2, 0);
  PropR& kit = *GameR::propManager->medical;
  const int kits = kit.count;
  player().setCoins(0);
  play("click BuyM\nexpect screen GUIDEMENU\n");
  EXPECT_EQ(kit.count, kits + 3);
  EXPECT_EQ(player().coins, 0);
}

TEST_F(GuideMenuTest, AClickOutOfStepRunsTheRowOfItsName) {
  startTutorial();
  // Tip 1 asks for the defence tab; the map tab's name still has its row.
  play("click TabMap\nexpect screen GUIDEMENU\n");
  EXPECT_EQ(GuideMenu::guideMenuScript->preGameState, GameState::MAP);
  EXPECT_TRUE(tipShown("guide6"));
  // A name without a row does nothing.
  play("click Set\nexpect screen GUIDEMENU\n");
  EXPECT_FALSE(shown("Store/SetTab"));
  EXPECT_TRUE(tipShown("guide6"));
}

} // namespace
