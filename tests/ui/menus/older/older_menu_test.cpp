/*
 * Walks through the older menu by tapping named widgets: from the main menu into the store tabs,
 * on through the map loading and the hostage briefing, and out by the exit dialog. SetUp enters
 * the older_menu scene, so a test begins at the main menu, and toLevelTab goes one tap further.
 * The screens share their state through statics such as GameR::gameState and the mode managers,
 * which the tests read directly next to the visible texts and colours. Sound checks clear the
 * record just before the tap they count.
 */
#include <algorithm>
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/text.h"
#include "engine/platform/application.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "game/missions/break_bomb_mode_manager.h"
#include "game/missions/gangster_q_mode_manager.h"
#include "game/missions/hostage_rescue_mode_manager.h"
#include "game/state/game_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "tests/ui/menus/further_menu_fixture.h"
#include "ui/menus/older/exit_fps1.h"
#include "ui/menus/older/level_info_fps1.h"
#include "ui/menus/older/menu_fps1.h"
#include "ui/menus/older/store_fps1.h"

namespace {

using menus_testing::FurtherMenuTest;

class OlderMenuTest : public FurtherMenuTest {
protected:
  void SetUp() override {
    FurtherMenuTest::SetUp();
    enterScene("older_menu");
  }
  // The level tab from the older main menu.
  void toLevelTab() {
    // A failed ASSERT leaves only this helper, not the test that called it; the failure is still
    // recorded.
    ASSERT_TRUE(tap("MenuFps1/PlayBtn"));
    ASSERT_EQ(GameR::gameState, GameState::LEVEL);
  }
  int clickSounds() const {
    // The list is held in one local copy so that begin and end belong to the same container.
    auto p = played();
    return static_cast<int>(std::count(p.begin(), p.end(), "button"));
  }
  // The index is the cell's place on the visible page, from 1 to 9, not the level number: on the
  // second page cell 1 stands for level 10.
  std::array<uint8_t, 4> cellColour(int i) {
    auto* s = ui("StoreFps1/LevelTab/Levels/Level" + std::to_string(i) + "/Background")
                  ->get<engine::Sprite>();
    return s->color32();
  }
  // The three cell states share the fourth byte, 219, and are compared byte for byte, so a slight
  // change of tint in the grid fails the tests.
  static constexpr std::array<uint8_t, 4> kLocked{56, 56, 56, 219};
  static constexpr std::array<uint8_t, 4> kOpen{56, 255, 56, 219};
  static constexpr std::array<uint8_t, 4> kSelected{255, 191, 0, 219};
};

TEST_F(OlderMenuTest, TheMenuOpensItselfAndLeadsIntoTheStoreTabs) {
  EXPECT_EQ(GameR::gameState, GameState::MENU);
  EXPECT_TRUE(MenuFps1::bStarted);
  EXPECT_TRUE(shown("MenuFps1"));
  EXPECT_FALSE(shown("StoreFps1"));
  // Drops whatever entering the scene has played, so the count below belongs to the tap alone.
  clearSounds();
  ASSERT_TRUE(tap("MenuFps1/MoreBtn"));
  EXPECT_EQ(clickSounds(), 1) << "every menu click sounds, even one that does nothing";
  EXPECT_TRUE(shown("MenuFps1"));
  ASSERT_TRUE(tap("MenuFps1/ShopBtn"));
  EXPECT_EQ(GameR::gameState, GameState::SHOP2);
  EXPECT_FALSE(shown("MenuFps1"));
  EXPECT_TRUE(shown("StoreFps1/ShopTab"));
  EXPECT_TRUE(shown("StoreFps1/ShopBtn/Selected"));
  EXPECT_FALSE(shown("StoreFps1/LevelBtn/Selected"));
  ASSERT_TRUE(tap("StoreFps1/ExitBtn"));
  EXPECT_EQ(GameR::gameState, GameState::MENU);
  EXPECT_FALSE(shown("StoreFps1"));
  EXPECT_TRUE(shown("MenuFps1"));
}

TEST_F(OlderMenuTest, UpgradeBuysTheTypedDefencePointsAsFarAsTheCoinsGo) {
  ASSERT_TRUE(tap("MenuFps1/SettingBtn"));
  ASSERT_EQ(GameR::gameState, GameState::SETTING);
  const float before = player().defense;
  ui("StoreFps1/SetTab/Input")->get<engine::InputField>()->setText("50");
  // Fewer coins than points typed: 50 are asked for, 30 can be paid at one coin a point, so
  // defence rises by 30 and the balance ends at 0.
  player().setCoins(30);
  ASSERT_TRUE(tap("SetTab/Upgrade"));
  EXPECT_EQ(player().defense, before + 30);
  EXPECT_EQ(player().coins, 0);
  EXPECT_EQ(text("StoreFps1/SetTab/Defense"), "Defense:" + engine::text::formatFloat(before + 30));
  // No coins left: the not-enough-coins dialog.
  ASSERT_TRUE(tap("SetTab/Upgrade"));
  EXPECT_EQ(GameR::gameState, GameState::NOCOINS);
  // The refused purchase must leave the defence gained by the first one untouched.
  EXPECT_EQ(player().defense, before + 30);
}

TEST_F(OlderMenuTest, TheBombGridOpensTheReachedLevelsAndPagesByNine) {
  // Map index 0 has reached level 4. This is set before the grid opens, because the first
  // selection and the cell colours follow from it.
  GameR::modeManager->setBombBreakModeLevel(0, 4);
  toLevelTab();
  ASSERT_TRUE(tap("02BreakBombBtn"));
  EXPECT_EQ(GameR::modeManager->curMode, GameMode::BreakBomb);
  EXPECT_EQ(text("StoreFps1/LevelTab/ModeDesc"), "CHOOSE LEVEL");
  EXPECT_TRUE(shown("StoreFps1/LevelTab/02BreakBombBtn/Selected"));
  EXPECT_FALSE(shown("StoreFps1/LevelTab/GangsterAndAiSet"));
  // Opened without a level chosen: the reached one is selected.
  EXPECT_EQ(BreakBombModeManager::curSelectLevel, 4);
  for (int i = 1; i <= 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(text("StoreFps1/LevelTab/Levels/Level" + std::to_string(i) + "/Num1"),
              std::to_string(i));
    // Levels 1 to 3 are open, 4 carries the selection colour in place of the open one, and 5 to 9
    // are locked.
    EXPECT_EQ(cellColour(i), i < 4 ? kOpen : i == 4 ? kSelected : kLocked);
  }
  // A locked cell is not chosen; an open one is.
  ASSERT_TRUE(tap("Levels/Level6"));
  EXPECT_EQ(BreakBombModeManager::curSelectLevel, 4);
  ASSERT_TRUE(tap("Levels/Level2"));
  EXPECT_EQ(BreakBombModeManager::curSelectLevel, 2);
  EXPECT_EQ(cellColour(2), kSelected);
  // Level 4 falls back to the open colour, so only the chosen cell stays highlighted.
  EXPECT_EQ(cellColour(4), kOpen);

  ASSERT_TRUE(tap("LR/NextBtn"));
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(text("StoreFps1/LevelTab/Levels/Level" + std::to_string(i) + "/Num1"),
              std::to_string(i + 9));
    // The cells now stand for levels 10 to 18, all beyond the reached level 4. The selected level
    // 2 is on the other page, so no cell here may keep the selection colour.
    EXPECT_EQ(cellColour(i), kLocked) << i;
  }
  ASSERT_TRUE(tap("LR/PreBtn"));
  EXPECT_EQ(text("StoreFps1/LevelTab/Levels/Level1/Num1"), "1");
  // Frames pass between the two presses, and the sounds are cleared after them, so that a count of
  // zero speaks for the second press only.
  world().stepFrames(30);
  clearSounds();
  ASSERT_TRUE(tap("LR/PreBtn"));
  EXPECT_EQ(StoreFps1::storeScript->curPage, 0);
  EXPECT_EQ(clickSounds(), 0) << "a press at page 0 moves nothing and sounds nothing";
}

TEST_F(OlderMenuTest, TheCompetitiveSettingsKeepTwoEnemiesAtLeastAndTakeTheAiSlider) {
  toLevelTab();
  ASSERT_TRUE(tap("01CompetitiveBtn"));
  EXPECT_EQ(text("StoreFps1/LevelTab/ModeDesc"), "SET COUNT AND AI");
  EXPECT_TRUE(shown("StoreFps1/LevelTab/GangsterAndAiSet"));
  EXPECT_FALSE(shown("StoreFps1/LevelTab/Levels"));
  // The lower limit is also the starting count, so the first Reduce already tests the limit.
  ASSERT_EQ(GangsterQModeManager::eCount, 2);
  world().stepFrames(30);
  clearSounds();
  ASSERT_TRUE(tap("GangsterAndAiSet/Reduce"));
  EXPECT_EQ(GangsterQModeManager::eCount, 2);
  EXPECT_EQ(clickSounds(), 0);
  ASSERT_TRUE(tap("GangsterAndAiSet/Add"));
  EXPECT_EQ(GangsterQModeManager::eCount, 3);
  EXPECT_EQ(text("StoreFps1/LevelTab/GangsterAndAiSet/ECount"), "3");
  ASSERT_TRUE(tap("GangsterAndAiSet/Reduce"));
  EXPECT_EQ(GangsterQModeManager::eCount, 2);
  // Setting the value is enough to drive the change through to the mode manager. The percentage is
  // cut off, not rounded: 0.555 gives 55, not 56.
  ui("StoreFps1/LevelTab/GangsterAndAiSet/AiSlider")->get<engine::Slider>()->setValue(0.555f);
  EXPECT_EQ(GangsterQModeManager::ai, 55);
}

TEST_F(OlderMenuTest, PlayLoadsTheMapAtOnceExceptForHostagesWhichBriefFirst) {
  // One row for each mode; briefing tells whether the mission information screen comes between the
  // store's play button and the loading.
  struct Case {
    const char* modeButton;
    GameMode mode;
    bool briefing;
  };
  for (auto c : {Case{"01CompetitiveBtn", GameMode::CompetitiveMode, false},
                 Case{"02BreakBombBtn", GameMode::BreakBomb, false},
                 Case{"03RescueHostageBtn", GameMode::HostageRescue, true}}) {
    SCOPED_TRACE(c.modeButton);
    // The previous round ended inside map3, so each case has to enter the menu again.
    enterScene("older_menu");
    toLevelTab();
    ASSERT_TRUE(tap(c.modeButton));
    ASSERT_TRUE(tap("mission03"));
    // The number in the button's name is the map index itself, without an offset, and it gives the
    // scene name map3 below.
    EXPECT_EQ(GameR::mapManager->curMapIndex1, 3);
    ASSERT_TRUE(tap("LevelTab/PlayBtn"));
    if (c.briefing) {
      EXPECT_EQ(GameR::gameState, GameState::LEVELINFO);
      EXPECT_EQ(text("LevelInfoFps1/Task"), "Rescue Hostages:1");
      EXPECT_EQ(text("LevelInfoFps1/Task2"), "Kill Gangsters:1");
      ASSERT_TRUE(tap("LevelInfoFps1/PlayBtn"));
      // The screen that starts the loading holds the scene name: the briefing here, the store in
      // the other branch.
      EXPECT_EQ(LevelInfoFps1::LScene, "map3");
    } else {
      EXPECT_EQ(StoreFps1::LScene, "map3");
    }
    EXPECT_EQ(GameR::gameState, GameState::PROGRESS);
    // While loading nothing answers.
    StoreFps1::storeScript->onClickNamed("rankBtn");
    // Both handlers are called directly instead of tapped, so it is the handlers that must ignore
    // the press, whether or not their buttons can be reached.
    LevelInfoFps1::levelInfoFps1->onClickNamed("CloseBtn");
    EXPECT_EQ(GameR::gameState, GameState::PROGRESS);
    world().advance(4);
    EXPECT_EQ(world().activeScene().name, "map3");
    // The chosen mode has to outlive the scene change, as the mission depends on it.
    EXPECT_EQ(GameR::modeManager->curMode, c.mode);
  }
}

TEST_F(OlderMenuTest, TheSettingsWeaponAndRankTabsAndTheExitDialog) {
  ASSERT_TRUE(tap("MenuFps1/SettingBtn"));
  auto* slider = ui("StoreFps1/SetTab/Sensitivity")->get<engine::Slider>();
  slider->setValue(0);
  // The two ends of the slider fit 0.02 + 2 * value, so the lowest setting still leaves some
  // sensitivity.
  EXPECT_FLOAT_EQ(GameR::sensitivityValue, 0.02f);
  EXPECT_EQ(text("StoreFps1/SetTab/SensitivityValue"), "Adjust Sensitivity:0.02");
  slider->setValue(1);
  EXPECT_FLOAT_EQ(GameR::sensitivityValue, 2.02f);
  ASSERT_TRUE(tap("StoreFps1/rankBtn"));
  ASSERT_TRUE(tap("StoreFps1/SettingBtn"));
  EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "reopened at the same place";

  // The weapon tab on the entry tapped: every gun reads as owned, so it sells magazines.
  StoreFps1& store = *StoreFps1::storeScript;
  // Weapon indices start at 0 and the entries at 1, so index 2 belongs to WeaponW3.
  WeaponR& gun = *GameR::weaponManager->GetWeapon(2);
  ASSERT_TRUE(tap("StoreFps1/weaponBtn"));
  ASSERT_TRUE(tap("WeaponTab/WeaponW3"));
  EXPECT_EQ(store.curWp, 2);
  // Here the lock child marks the tapped entry, not a gun still to be bought: both guns are owned,
  // yet only W3 shows it.
  EXPECT_TRUE(shown("StoreFps1/WeaponTab/WeaponW3/lock"));
  EXPECT_FALSE(shown("StoreFps1/WeaponTab/WeaponW4/lock"));
  EXPECT_FALSE(shown("StoreFps1/WeaponTab/WeaponW3/Price"));
  EXPECT_EQ(text("StoreFps1/WeaponTab/WpName"), gun.name);
  EXPECT_FALSE(shown("StoreFps1/WeaponTab/BuyBtn"));
  EXPECT_TRUE(shown("StoreFps1/WeaponTab/BuyClipBtn"));
  // The button quotes the price of five magazines, even when the player can pay for fewer.
  EXPECT_EQ(text("StoreFps1/WeaponTab/BuyClipBtn/ClipPrice"), std::to_string(5 * gun.clipPrice));
  const int clips = gun.clips;
  // Coins for two of the five magazines: the purchase shrinks to two and leaves a balance of 0.
  player().setCoins(2 * gun.clipPrice);
  ASSERT_TRUE(tap("WeaponTab/BuyClipBtn"));
  EXPECT_EQ(gun.clips, clips + 2) << "as many as the coins pay for";
  EXPECT_EQ(player().coins, 0);

  // Four maps on the rank tab, whatever more labels it has.
  GameR::modeManager->setBombBreakModeLevel(3, 7);
  GameR::modeManager->setHostageRescueModeLevel(0, 5);
  ASSERT_TRUE(tap("StoreFps1/rankBtn"));
  // The rank tab runs under the WEAPON state, which is also what the exit dialog has to give back
  // below.
  EXPECT_EQ(GameR::gameState, GameState::WEAPON);
  // Map indices start at 0 and the labels at 1, so the level set for map 3 appears in the fourth
  // label.
  EXPECT_EQ(text("StoreFps1/RankTab/LevelModes4"), "7");
  EXPECT_EQ(text("StoreFps1/RankTab/HostageModes1"), "5");
  EXPECT_EQ(text("StoreFps1/RankTab/CustomModes1"), "0");

  // Nothing opens the exit dialog; opened, it gives back the state it covered.
  ExitFps1::exitScript->ShowExit();
  EXPECT_EQ(GameR::gameState, GameState::EXIT);
  ASSERT_TRUE(tap("ExitFps1/Close"));
  EXPECT_EQ(GameR::gameState, GameState::WEAPON);
  EXPECT_FALSE(shown("ExitFps1"));
  // The quit counter is static and may already hold earlier quits, so only the difference is
  // checked.
  const int quits = engine::Application::quitCount();
  ExitFps1::exitScript->ShowExit();
  ASSERT_TRUE(tap("ExitFps1/Exit"));
  EXPECT_EQ(engine::Application::quitCount(), quits + 1);
}

} // namespace
