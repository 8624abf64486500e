/*
 * Plays missions to their end in a loaded map scene and follows the result screens until another
 * scene takes over. The three tests enter at different depths: one sets the win flags by hand, one
 * shoots the gangsters by message, and one kills the player. Each then lets world time run,
 * because the panels and the scene changes come with a delay. The screens are reached through
 * their static pointers, which refer to a new object once the scene has been loaded again.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "game/missions/gangster_manager_s.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"
#include "game/state/player_r.h"
#include "tests/engine/scene/world_fixture.h"
#include "tests/game/state/state_fixture.h"
#include "tests/ui/ingame/map_scene_fixture.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/continue_ui.h"
#include "ui/ingame/over_ui.h"

namespace {

// The sniper mission of the first map, with the result screens the map scene carries.
class ResultSceneTest : public map_testing::MapSceneTest {
protected:
  // An ASSERT inside the base SetUp returns from that call alone, so the failure is asked for
  // before going on. A fatal failure here also keeps the test body from running, which is why the
  // bodies use both screens without a null check.
  void SetUp() override {
    MapSceneTest::SetUp();
    if (HasFatalFailure()) return;
    expectResultScreens();
  }

  // The map loaded again, as a mission starts.
  void enterMap() {
    loadMap();
    if (HasFatalFailure()) return;
    expectResultScreens();
  }

  static void expectResultScreens() {
    ASSERT_NE(OverUI::overUIScript.get(), nullptr) << "the map scene carries the result screen";
    ASSERT_NE(ContinueUI::continueUIScript.get(), nullptr);
  }

  // The first active object of that name anywhere in the scene.
  engine::GameObject* find(const std::string& name) {
    engine::GameObject* o = world().findByName(name);
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
  // OnClick is called directly and does not depend on the button being visible, so the assertion
  // is what catches a click on a hidden one.
  void click(engine::GameObject* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activeInHierarchy()) << button->name();
    button->get<BtnClick>()->OnClick();
  }
  engine::GameObject* panel() { return OverUI::overUIScript->qOver.get(); }
};

TEST_F(ResultSceneTest, AWonMissionEndsOnThePanelAndNextLevelPlaysTheNextOne) {
  int stored = GameR::modeManager->getSniperModeLevel(0);
  // The mission played is the stored level itself. With a stored level of 3, winning level 3 has
  // to store 4 and select 4 for the next mission.
  GangsterManagerS::curSelectLevel = stored;
  GameManagerR::rewardCoins = 90;
  int coins = player().coins;
  GameR::gameManager->bGameOver = true;
  GameR::gameManager->bWin = true;
  OverUI::overUIScript->ShowGameOver(0);
  world().advance(2);
  ASSERT_TRUE(panel()->activeInHierarchy());
  EXPECT_EQ(player().coins, coins + 90);
  EXPECT_EQ(GameR::modeManager->getSniperModeLevel(0), stored + 1);

  // The next level plays in "map1" again, so the scene name cannot show that the load happened.
  // The hidden panel and the raised level show it, 3.5 s after the click and not yet at 2.5 s.
  click(under(panel(), "NextLevelBtn"));
  world().advance(2.5);
  EXPECT_EQ(world().activeScene().name, "map1") << "the bar is not full yet";
  EXPECT_EQ(OverUI::overUIScript->qOver.get(), panel()) << "still the old scene";
  world().advance(1);
  ASSERT_NE(OverUI::overUIScript.get(), nullptr);
  EXPECT_FALSE(panel()->activeSelf()) << "a new scene with the panel hidden";
  EXPECT_EQ(GangsterManagerS::curSelectLevel, stored + 1);
  EXPECT_FALSE(OverUI::missionEnded());
}

TEST_F(ResultSceneTest, ASniperMissionPlayedByScriptEndsOnThePanelWithItsCoinsAndLevel) {
  int stored = GameR::modeManager->getSniperModeLevel(0);
  GangsterManagerS::curSelectLevel = stored;
  enterMap();
  GameR::gameState = GameState::GAMEPLAY;
  player().defensePower = 0; // the gangsters' shots do not end this mission
  // Head shots at every gangster in sight until the mission is over.
  for (int tick = 0; tick < 240 && !OverUI::missionEnded(); ++tick) {
    // The tag is searched again on each tick, so gangsters that appear during the mission are hit
    // as well.
    for (engine::GameObject* g : world().findAllWithTag("Gangsters"))
      world().send(*g, "ApplyDamage", engine::MessageArg{true});
    // 240 ticks of 0.25 s limit the fight to 60 s of world time, so a mission that cannot be won
    // fails the assertion below instead of looping forever.
    world().advance(0.25);
  }
  ASSERT_TRUE(OverUI::missionEnded());
  EXPECT_TRUE(GameR::gameManager->bWin);
  // Read after the mission has ended but before the panel opens, since the coins are credited with
  // the panel. Read later, the balance would already hold them.
  int coins = player().coins;
  world().advance(2);
  ASSERT_TRUE(panel()->activeInHierarchy());
  int earned = GameManagerR::rewardCoins;
  EXPECT_GT(earned, 0);
  EXPECT_EQ(player().coins, coins + earned) << "the panel credits the mission's coins once";
  EXPECT_EQ(under(panel(), "Kills")->get<engine::Label>()->getText(),
            std::to_string(GangsterManagerS::gCountKilled_DefaultMode));
  EXPECT_EQ(GameR::modeManager->getSniperModeLevel(0), stored + 1);
  EXPECT_EQ(GangsterManagerS::curSelectLevel, stored + 1);
}

TEST_F(ResultSceneTest, ThePlayersDeathGoesThroughTheReviveOfferToThePanelAndMenuLeaves) {
  GameR::gameState = GameState::GAMEPLAY;
  engine::GameObject* rig = world().findWithTag("Player");
  ASSERT_NE(rig, nullptr);
  // One hit of 1000 kills at once. The state is OVERRESULT in the same call and becomes CONTINUE,
  // with the revive offer open, within the next two seconds.
  world().send(*rig, "ApplyDamage", engine::MessageArg{1000.0f});
  EXPECT_EQ(GameR::gameState, GameState::OVERRESULT);
  world().advance(2);
  EXPECT_EQ(GameR::gameState, GameState::CONTINUE);
  engine::GameObject* offer = ContinueUI::continueUIScript->continueObj.get();
  ASSERT_TRUE(offer->activeInHierarchy());
  // Declining the offer opens the panel without any world time passing, so there is no advance
  // between the click and the check.
  click(under(offer, "Close"));
  ASSERT_TRUE(panel()->activeInHierarchy());
  EXPECT_EQ(OverUI::overUIScript->result->getText(), "YOU FAIL");

  click(under(panel(), "MenuBtn"));
  world().advance(3.5);
  EXPECT_EQ(world().activeScene().name, "UI2");
}

} // namespace
