/*
 * Covers the flags and counters that GameManagerR keeps in the preference store: defaults on an
 * empty store, loading at start-up, and writing through the setters. Persistence is tested by
 * kill, which drops whatever was not saved, followed by a look into the store or a restart with a
 * second start-up.
 */
#include "game/state/game_manager_r.h"

#include <gtest/gtest.h>

#include "tests/game/state/state_fixture.h"

namespace {

using state_testing::StateTest;

class GameManagerRTest : public StateTest {
protected:
  // Usable only after startUp, which creates the manager; before that the pointer is null.
  GameManagerR& manager() { return *GameR::gameManager; }
};

TEST_F(GameManagerRTest, FlagsOfAFirstStart) {
  startUp();
  EXPECT_EQ(manager().ydcount, 0);
  EXPECT_EQ(manager().playCount, 0);
  EXPECT_TRUE(manager().guidePlay);
  EXPECT_TRUE(manager().guideMenu);
  EXPECT_EQ(manager().guidedPlayStep, 0);
  EXPECT_FALSE(manager().bStartGift);
  EXPECT_FALSE(manager().bRecommandWp);
  EXPECT_FALSE(manager().bStartedGame);
  EXPECT_FALSE(manager().bGameOver);
  EXPECT_EQ(GameManagerR::rewardCoins, 0);
  // Ends the first run and starts the game again on the same store, so bStartedGame can come out
  // true only if the first start saved its mark.
  store().kill();
  restart();
  startUp();
  EXPECT_TRUE(manager().bStartedGame) << "the second start of the app";
}

TEST_F(GameManagerRTest, StoredFlagsAreLoaded) {
  // Values go in before startUp because that is when they are read. Booleans are kept as the text
  // "true" or "false", not as numbers.
  store().setInt("YDSTR", 5);
  store().setInt("PLAYER_COUNT", 12);
  store().setString("GUIDE_PLAY_STR", "false");
  store().setInt("GUIDED_PLAY_STEP_STR", 3);
  store().setString("GUIDE_MENU_STR", "false");
  store().setInt("GUIDED_MENU_STEP_STR", 2);
  store().setString("BOOL_START_GIFT", "true");
  store().setString("BOOL_RECOMMAND_WP", "true");
  startUp();
  EXPECT_EQ(manager().ydcount, 5);
  EXPECT_EQ(manager().PlayCount(), 12);
  EXPECT_FALSE(manager().GuidePlay());
  EXPECT_EQ(manager().GuidedPlayStep(), 3);
  EXPECT_FALSE(manager().GuideMenu());
  EXPECT_EQ(manager().GuidedMenuStep(), 2);
  EXPECT_TRUE(manager().BStartGift());
  EXPECT_TRUE(manager().BRecommandWp());
}

TEST_F(GameManagerRTest, FinishedMissionCounterIsStoredUpToSeven) {
  store().setInt("YDSTR", 6);
  startUp();
  manager().AddYDCount();
  manager().AddYDCount();
  // Starting from 6, the count in memory goes on to 8, but the stored value stops at 7, so the
  // next run begins with 7.
  EXPECT_EQ(manager().ydcount, 8);
  store().kill();
  EXPECT_EQ(store().getInt("YDSTR"), 7);
  restart();
  startUp();
  EXPECT_EQ(manager().ydcount, 7);
}

TEST_F(GameManagerRTest, PropertySettersStoreAndSave) {
  startUp();
  manager().set_PlayCount(3);
  manager().set_GuidePlay(false);
  manager().set_GuidedPlayStep(4);
  manager().set_GuideMenu(false);
  manager().set_GuidedMenuStep(1);
  manager().set_BStartGift(true);
  manager().set_BRecommandWp(true);
  // Each setter must save on its own, as no explicit save comes between the calls and the kill.
  store().kill();
  EXPECT_EQ(store().getInt("PLAYER_COUNT"), 3);
  EXPECT_EQ(store().getString("GUIDE_PLAY_STR", ""), "false");
  EXPECT_EQ(store().getInt("GUIDED_PLAY_STEP_STR"), 4);
  EXPECT_EQ(store().getString("GUIDE_MENU_STR", ""), "false");
  EXPECT_EQ(store().getInt("GUIDED_MENU_STEP_STR"), 1);
  EXPECT_EQ(store().getString("BOOL_START_GIFT", ""), "true");
  EXPECT_EQ(store().getString("BOOL_RECOMMAND_WP", ""), "true");
}

} // namespace
