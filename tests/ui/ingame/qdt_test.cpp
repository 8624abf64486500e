/*
 * Checks the messages laid over the play screen: banners that hide themselves, the floating coin
 * label, the opponent's health bar, and the progress bars for rescuing and defusing. The tests
 * call the Show methods on messages(), let game time pass and look the widgets up by path. Hide
 * times are checked just before and just after they fall due. For the progress bars, a counting
 * component on the target records the message that a full bar sends.
 */
#include "ui/ingame/qdt.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "game/missions/gangster_manager_s.h"
#include "game/player/player_r_manager.h"
#include "game/state/player_r.h"
#include "tests/ui/ingame/hud_fixture.h"

namespace {

using ingame_testing::HudTest;

constexpr const char* kMessages = "UI Root/Messages/";

// Lets the tests name a widget by its path below the messages node.
std::string item(const std::string& name) {
  return kMessages + name;
}

// Counts the messages of one name that reach its object.
class MessageCounter : public engine::Component {
public:
  int breaked = 0;
  int rescued = 0;
  void Breaked() { ++breaked; }
  void Rescued() { ++rescued; }
  // The messages arrive by method name, so both methods are registered under the names that the
  // progress bars send.
  static void describe(engine::ClassBuilder<MessageCounter>& c) {
    c.method("Breaked", &MessageCounter::Breaked).method("Rescued", &MessageCounter::Rescued);
  }
};
// The variable exists for its initializer, which registers the component before the tests run.
const bool kCounterRegistered = engine::registerComponent<MessageCounter>("QDTMessageCounter");

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class QDTTest : public HudTest {};

TEST_F(QDTTest, EachBannerShowsAndHidesItselfAfterItsOwnTime) {
  struct Case {
    const char* name;
    std::function<void(QDT&)> show;
    double seconds;
  };
  const Case cases[] = {
      {"Rounds", [](QDT& q) { q.ShowRounds("3"); }, 5},
      {"Warning", [](QDT& q) { q.ShowWarning(); }, 4},
      {"HeadShot", [](QDT& q) { q.ShowHeadShot(); }, 3},
      {"Level", [](QDT& q) { q.ShowLevel(true, 4); }, 3},
  };
  for (const Case& c : cases) {
    c.show(*messages());
    EXPECT_TRUE(shown(item(c.name))) << c.name;
    // Stops 0.1 s before the hide is due; the next advance ends 0.1 s after it. For the five
    // seconds of "Rounds" the checks fall at 4.9 s and 5.1 s.
    advance(c.seconds - 0.1);
    EXPECT_TRUE(shown(item(c.name))) << c.name;
    advance(0.2);
    EXPECT_FALSE(shown(item(c.name))) << c.name;
  }
  messages()->ShowRounds("12");
  EXPECT_EQ(text(item("Rounds/RoundCount")), "12");
  messages()->ShowLevel(true, 4);
  EXPECT_EQ(text(item("Level")), "LEVEL 4");
}

// A hide belongs to the call that started it. The second banner comes at 3 s and the first call's
// hide at 5 s, so the check at 5.1 s finds it gone after little more than 2 s. The head shot
// behaves alike: its second call is only 1.1 s old when the first one's 3 s are over.
TEST_F(QDTTest, ANewBannerDoesNotCancelTheHideOfTheEarlierOne) {
  messages()->ShowRounds("1");
  advance(3);
  messages()->ShowRounds("2");
  EXPECT_EQ(text(item("Rounds/RoundCount")), "2");
  advance(2.1);
  // The first call's hide, 2 s after the second banner came.
  EXPECT_FALSE(shown(item("Rounds")));
  // The second call's own hide comes later and finds it hidden.
  messages()->ShowHeadShot();
  advance(2);
  messages()->ShowHeadShot();
  advance(1.1);
  EXPECT_FALSE(shown(item("HeadShot")));
}

// Ten seconds pass with the game clock stopped and use up none of the four; the full time is still
// needed afterwards.
TEST_F(QDTTest, TimedHidesStandStillWhileTheGameIsPaused) {
  messages()->ShowWarning();
  engine::Time::setTimeScale(0);
  advance(10);
  EXPECT_TRUE(shown(item("Warning")));
  engine::Time::setTimeScale(1);
  advance(4.1);
  EXPECT_FALSE(shown(item("Warning")));
}

TEST_F(QDTTest, TheLevelBannerComesOneSecondAfterCreationWithTheSniperLevel) {
  // The fixture's HUD came 0.6 s ago and its banner came with it; a fresh one counts anew.
  GangsterManagerS::curSelectLevel = 9;
  GameR::modeManager->curMode = GameMode::ZombieMode;
  // Lets the banner of the fixture's own HUD come and go, so that only the fresh one can be seen
  // later.
  advance(3.5);
  ASSERT_FALSE(shown(item("Level")));
  engine::GameObject* other =
      engine::World::get().instantiate(engine::World::get().content()->loadTemplate("UI/Hud"));
  // Searched below the new HUD's root, because two HUDs now hold a widget with this path.
  engine::GameObject* banner = other->findChild(item("Level"));
  // The checks at 0.9 s and 1.1 s enclose the one second. The 9 comes from the sniper level
  // although the mode is the zombie one.
  advance(0.9);
  EXPECT_FALSE(banner->activeInHierarchy());
  advance(0.2);
  EXPECT_TRUE(banner->activeInHierarchy());
  EXPECT_EQ(banner->get<engine::Label>()->text, "LEVEL 9");
}

TEST_F(QDTTest, TheFloatingLabelRisesForThreeSecondsAndRestartsWithANewAmount) {
  engine::GameObject* label = at(item("CoinsLabel"));
  messages()->ShowCoins(25);
  EXPECT_EQ(text(item("CoinsLabel")), "+25 Coins");
  advance(1.5);
  float risen = label->transform().localPosition().y;
  // The label rises by 100 units a second, which gives 150 after 1.5 s.
  EXPECT_NEAR(risen, 150, 3);
  messages()->ShowCoins(40);
  EXPECT_EQ(text(item("CoinsLabel")), "+40 Coins");
  // Back at the centre; the restarted rise has taken its first frame's step at most.
  EXPECT_NEAR(label->transform().localPosition().y, 0, 100.0f / 60 + 0.01f);
  // Counted from the second call: the label lasts its full three seconds again, and the 1.5 s of
  // the first one are not taken off.
  advance(2.9);
  EXPECT_TRUE(shown(item("CoinsLabel")));
  advance(0.2);
  EXPECT_FALSE(shown(item("CoinsLabel")));
  messages()->ShowAddBlood();
  EXPECT_EQ(text(item("CoinsLabel")), "+HP");
  EXPECT_TRUE(shown(item("CoinsLabel")));
}

TEST_F(QDTTest, TheOpponentHealthBarShowsTheFractionAndHidesAfterTwoSeconds) {
  messages()->showEnemyBlood(0.4f);
  EXPECT_TRUE(shown(item("EnemyBlood")));
  EXPECT_FALSE(shown(item("EnemyBloodS")));
  EXPECT_FLOAT_EQ(barValue(item("EnemyBlood")), 0.4f);
  advance(1.9);
  EXPECT_TRUE(shown(item("EnemyBlood")));
  advance(0.2);
  EXPECT_FALSE(shown(item("EnemyBlood")));

  // The kill hides it at once.
  messages()->showEnemyBlood(0.7f);
  // A health of 0 hides the bar in the same call, without the two seconds.
  messages()->showEnemyBlood(0);
  EXPECT_FALSE(shown(item("EnemyBlood")));

  // Through the scope the scope's bar shows.
  PlayerR& player = *PlayerRManager::player;
  ASSERT_NE(player.playerManager.get(), nullptr);
  // The player's own sight flag decides which of the two bars is used, so it has to be set before
  // the call.
  player.playerManager->bSight = true;
  messages()->showEnemyBlood(0.25f);
  EXPECT_TRUE(shown(item("EnemyBloodS")));
  EXPECT_FALSE(shown(item("EnemyBlood")));
  EXPECT_FLOAT_EQ(barValue(item("EnemyBloodS")), 0.25f);

  // Leaving play hides it the next frame.
  GameR::gameState = GameState::PAUSE;
  engine::World::get().stepFrames(1);
  EXPECT_FALSE(shown(item("EnemyBloodS")));
  EXPECT_FALSE(messages()->bShowBlood);
}

// The bar fills by 0.3 a second and is full after 1 / 0.3 = 3.33 s. At 3.2 s it stands at 0.96 and
// no message has gone out; at 3.4 s the first ones have.
TEST_F(QDTTest, ARescueFillsInThreeAndAThirdSecondsThenTellsTheHostageEveryFrame) {
  auto& world = engine::World::get();
  engine::GameObject* group = world.createObject("Hostages");
  auto* groupCounter = group->add<MessageCounter>();
  engine::GameObject* hostage = world.createObject("Hostage");
  // The parent has a counter too, because the message also goes up to it; both must show the same
  // number.
  hostage->setParent(group);
  auto* counter = hostage->add<MessageCounter>();

  messages()->ShowRescueHostage(true, &hostage->transform());
  EXPECT_TRUE(shown(item("RescueHostageSlider")));
  advance(1);
  EXPECT_NEAR(barValue(item("RescueHostageSlider")), 0.3f, 0.02f);
  advance(2.2);
  EXPECT_EQ(counter->rescued, 0);
  advance(0.2);
  EXPECT_GE(counter->rescued, 1);
  EXPECT_EQ(groupCounter->rescued, counter->rescued);
  int after = counter->rescued;
  engine::World::get().stepFrames(5);
  // One message a frame for as long as the bar is full: five frames add five. The receiver has to
  // cope with the repeats.
  EXPECT_EQ(counter->rescued, after + 5);
  messages()->ShowRescueHostage(false, nullptr);
  engine::World::get().stepFrames(5);
  EXPECT_EQ(counter->rescued, after + 5);
  EXPECT_FALSE(shown(item("RescueHostageSlider")));
}

// After one second the bar is near 0.3. The ten seconds that follow, half of them back in play,
// would be ample to fill it, so an unchanged value shows that leaving play ended the progress for
// good.
TEST_F(QDTTest, APauseEndsTheProgressButTheBarStaysAtItsValue) {
  engine::GameObject* bomb = engine::World::get().createObject("Bomb");
  auto* counter = bomb->add<MessageCounter>();
  messages()->ShowBreakBomb(true, &bomb->transform());
  advance(1);
  float value = barValue(item("BreakBombSlider"));
  GameR::gameState = GameState::PAUSE;
  advance(5);
  GameR::gameState = GameState::GAMEPLAY;
  advance(5);
  EXPECT_TRUE(shown(item("BreakBombSlider")));
  EXPECT_NEAR(barValue(item("BreakBombSlider")), value, 0.02f);
  EXPECT_EQ(counter->breaked, 0);
  // Started anew it fills from 0 and defuses the bomb.
  messages()->ShowBreakBomb(false, nullptr);
  messages()->ShowBreakBomb(true, &bomb->transform());
  // From 0 the bar needs 3.33 s, so 3.5 s is enough; more than one message may have arrived by
  // then.
  advance(3.5);
  EXPECT_GE(counter->breaked, 1);
}

TEST_F(QDTTest, AGoneTargetGetsNoMessageAndNothingBreaks) {
  engine::GameObject* bomb = engine::World::get().createObject("Bomb");
  messages()->ShowBreakBomb(true, &bomb->transform());
  // Destroyed while the bar still holds its transform. The 4 s go past the moment when the full
  // bar would send its message, and the bar must have hidden itself by then.
  engine::World::get().destroy(bomb);
  advance(4);
  EXPECT_FALSE(shown(item("BreakBombSlider")));
}

} // namespace
