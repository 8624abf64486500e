/*
 * Checks the bomb mission: its numbers per level in a plain table test, then its loss and its win
 * in a scene with two bombs. The fixture makes the manager, hands it the gangster and bomb
 * templates and places the bombs itself, so the mission starts only in the tests that call
 * CreateModeRoles. Bombs are counted by tag, so one that was defused or blown up shows as a lower
 * count once a frame has run.
 */
#include "game/missions/break_bomb_mode_manager.h"

#include <gtest/gtest.h>

#include "game/missions/break_bomb.h"
#include "game/missions/numerical_break_bomb_mode_manager.h"
#include "game/missions/terrorist_for_break_bomb.h"
#include "tests/game/missions/wave_fixture.h"

namespace wave_testing {
namespace {

// The wave level with the bomb mission's manager, its real templates and two scene bombs.
class BreakBombTest : public WaveTest {
public:
  void SetUp() override {
    WaveTest::SetUp();
    GameR::modeManager->curMode = GameMode::BreakBomb;
    b = world().createObject("Bombs")->add<BreakBombModeManager>();
    auto* content = world().content();
    b->gangsterAK47 = {content->loadTemplate("Gangsters/TerroristForBreakBombAK47")};
    b->gangsterM4 = {content->loadTemplate("Gangsters/TerroristForBreakBombM4")};
    b->bombPref = content->loadTemplate("Gangsters/BreakBomb");
    ASSERT_TRUE(b->bombPref);
    for (float x : {-3.0f, 3.0f}) {
      engine::GameObject* o = world().instantiate(b->bombPref);
      o->transform().setPosition({x, 0, -10});
      bombs.push_back(o->get<BreakBomb>());
    }
    world().stepFrames(1);
  }

  int bombsLeft() { return static_cast<int>(world().findAllWithTag("BombBreak").size()); }

  BreakBombModeManager* b = nullptr;
  std::vector<BreakBomb*> bombs;
};

TEST(BombLevelsTest, CountsAndTimeFollowTheLevel) {
  struct Case {
    int level, gangsters, bombs, seconds;
  };
  for (Case c : {Case{1, 2, 1, 70}, Case{10, 1, 4, 140}, Case{6, 7, 5, 290}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(NumericalBreakBombModeManager::getGangstersCount(c.level), c.gangsters);
    EXPECT_EQ(NumericalBreakBombModeManager::getNeedBreakBombCount(c.level), c.bombs);
    EXPECT_EQ(NumericalBreakBombModeManager::getTimeLimit(c.level), c.seconds);
  }
}

TEST_F(BreakBombTest, ALostMissionBlowsUpEveryBombLeftInOneFrame) {
  GameR::modeManager->CreateModeRoles();
  EXPECT_EQ(BreakBombModeManager::gangstersCount, 2);
  EXPECT_FLOAT_EQ(BreakBombModeManager::timeLimit, 70);
  for (Terrorist* t : terrorists()) EXPECT_NE(dynamic_cast<TerroristForBreakBomb*>(t), nullptr);
  // Defusing one bomb first leaves a single live one, so the loss below has to give exactly one
  // explosion.
  world().send(*bombs[0]->gameObject(), "Breaked");
  world().stepFrames(1);
  EXPECT_EQ(bombsLeft(), 1);
  GameR::gameManager->bGameOver = true;
  world().stepFrames(1);
  EXPECT_EQ(bombsLeft(), 0);
  int explosions = 0;
  for (auto* o : world().objects(true)) explosions += o->name() == "GrenadeExplosion";
  EXPECT_EQ(explosions, 1) << "the defused bomb exploded too, or the other did not";
}

TEST_F(BreakBombTest, AWinLeavesTheBombsAndTheLastKillWins) {
  GameR::modeManager->CreateModeRoles();
  // Each round kills whoever terrorists() returns and lets 3.1 s pass, so it does not matter
  // whether the two gangsters come together or in turn. The cap of ten rounds turns a win that
  // never comes into a failed check instead of a hang.
  for (int i = 0; i < 10 && !GameR::gameManager->bGameOver; ++i) {
    for (Terrorist* t : terrorists()) killT(t);
    world().advance(3.1);
  }
  EXPECT_TRUE(GameR::gameManager->bWin);
  EXPECT_EQ(BreakBombModeManager::killedCount, 2);
  // The loss test needs one frame to clear its bombs, so two frames here would show a wrong
  // explosion.
  world().stepFrames(2);
  EXPECT_EQ(bombsLeft(), 2);
}

TEST_F(BreakBombTest, ALossCarriedFromAnotherMissionExplodesNothing) {
  // The flags of a lost mission stay set until the next start: a scene whose bomb mission has
  // not started keeps its bombs.
  GameR::gameManager->bGameOver = true;
  world().stepFrames(2);
  EXPECT_EQ(bombsLeft(), 2);
}

} // namespace
} // namespace wave_testing
