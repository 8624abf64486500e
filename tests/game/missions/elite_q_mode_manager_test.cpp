/*
 * Checks how the elite mission draws, equips, steers and counts its mixed waves of zombies and
 * gangsters. CreateQGAndZ starts the first wave, and killing everyone in gzList brings the next
 * one 3 s later, without end. Since the draw is random, the tests reseed the shared generator and
 * go through many seeds, either to gather sizes and shares or to find a wave that holds a
 * gangster.
 */
#include "game/missions/elite_q_mode_manager.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/missions/gangster_q_mode_manager.h"
#include "game/missions/numerical_elite_mode_manager.h"
#include "game/missions/terrorist.h"
#include "tests/game/missions/horde_fixture.h"

namespace horde_testing {
namespace {

class EliteQModeManagerTest : public HordeTest {
protected:
  void SetUp() override {
    HordeTest::SetUp();
    GameR::modeManager->curMode = GameMode::EliteMode;
  }
  // Leaves out entries whose object is gone as well as those in the Die state, since gzList can
  // hold both.
  std::vector<engine::GameObject*> living() const {
    std::vector<engine::GameObject*> out;
    for (auto& o : eq->gzList)
      if (o && EliteQModeManager::stateOf(*o) != RoleState::Die) out.push_back(o.get());
    return out;
  }
  // Hits until the state reads Die, so it works for a zombie or a gangster whatever its blood and
  // defense. After 200 hits it gives up without failing, and the caller's own checks must notice.
  void killEntry(engine::GameObject* o) {
    for (int i = 0; i < 200 && EliteQModeManager::stateOf(*o) != RoleState::Die; ++i)
      world().send(*o, "ApplyDamage", true);
  }
  void clearWave() {
    // living() returns a list of its own, so deaths during the loop do not disturb the walk.
    for (engine::GameObject* o : living()) killEntry(o);
  }
};

TEST_F(EliteQModeManagerTest, WavesGrowAndAClearedWaveAlwaysBringsTheNext) {
  std::set<int> sizes[4];
  int zombies = 0, gangsters = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    engine::reseedShared(seed);
    GameR::gameManager->bWin = false;
    eq->CreateQGAndZ();
    EXPECT_EQ(EliteQModeManager::gzCount, 10000000);
    for (int wave = 1; wave <= 3; ++wave) {
      ASSERT_EQ(eq->curWave, wave);
      int size = static_cast<int>(eq->gzList.size());
      EXPECT_EQ(size, eq->gzCountOneWave);
      EXPECT_GE(size, 2);
      // The top of the range grows by one a wave while the bottom stays at 2: wave 1 has 2 to 4
      // opponents, wave 3 has 2 to 6. The checks after the loops also need both tops to be drawn
      // at least once in the twelve seeds.
      EXPECT_LE(size, wave + 3);
      sizes[wave].insert(size);
      for (auto& o : eq->gzList) (o->get<ZombieQ>() ? zombies : gangsters) += 1;
      clearWave();
      EXPECT_FALSE(GameR::gameManager->bWin) << "the elite mission has no win";
      world().advance(2.9);
      EXPECT_EQ(eq->curWave, wave) << "the next wave waits 3 s";
      world().advance(0.2);
    }
  }
  EXPECT_EQ(*sizes[1].rbegin(), 4);
  EXPECT_EQ(*sizes[3].rbegin(), 6);
  // Seven in ten are zombies.
  EXPECT_GT(zombies, gangsters * 3 / 2);
  EXPECT_GT(gangsters, 0);
}

TEST_F(EliteQModeManagerTest, GangstersGetTheWavesNumbersAndZombiesKeepTheirTemplates) {
  struct Case {
    int wave;
    float attack;
  };
  bool sawFirst = false;
  for (uint32_t seed = 1; seed <= 200 && !sawFirst; ++seed) {
    engine::reseedShared(seed);
    eq->CreateQGAndZ();
    for (auto& o : eq->gzList) {
      if (auto* t = o->get<Terrorist>()) {
        EXPECT_FLOAT_EQ(t->attackforce, NumericalEliteModeManager::getAtk(eq->gzCountOneWave, 1));
        EXPECT_EQ(t->defense, 1);
        // The attack depends on the size of the wave, so the fixed value 9.1 is checked only on a
        // first wave of two; the search goes on until one holds a gangster.
        if (eq->gzCountOneWave == 2) {
          EXPECT_NEAR(t->attackforce, 9.1f, 1e-4);
          sawFirst = true;
        }
      }
      if (auto* z = o->get<ZombieQ>()) {
        EXPECT_EQ(static_cast<int>(z->zType), z->gameObject()->name() == "Zombie1"   ? 0
                                              : z->gameObject()->name() == "Zombie2" ? 1
                                                                                     : 2);
        EXPECT_EQ(z->defense, z->gameObject()->name() == "Boss" ? 0.5f : 1.0f);
      }
    }
  }
  EXPECT_TRUE(sawFirst) << "no wave 1 of two with a gangster";
  for (const Case& c : {Case{9, 20}, Case{12, 20}}) {
    eq->curWave = c.wave - 1;
    bool gangster = false;
    for (uint32_t seed = 1; seed <= 50 && !gangster; ++seed) {
      engine::reseedShared(seed);
      // CreateQGZ moves on to the next wave itself, so 8 is set to get wave 9. It is set again for
      // each seed, or every retry would test a later wave.
      eq->curWave = c.wave - 1;
      eq->CreateQGZ();
      for (auto& o : eq->gzList)
        if (auto* t = o->get<Terrorist>()) {
          EXPECT_FLOAT_EQ(t->attackforce, c.attack) << "wave " << c.wave;
          gangster = true;
        }
    }
    EXPECT_TRUE(gangster);
  }
}

TEST_F(EliteQModeManagerTest, ATimedWaveWaitsForItsFirstDeathToBeSteered) {
  eq->CreateQGAndZ();
  // The first wave is steered at once: its fighting quota hunts the player.
  int hunting = 0;
  for (auto& o : eq->gzList)
    if (EliteQModeManager::stateOf(*o) == RoleState::FindingPlayer) ++hunting;
  EXPECT_GE(hunting, 1);
  // Held out of play, the opponents keep the states they were given.
  GameR::gameState = GameState::PAUSE;
  clearWave();
  // The pause holds the opponents but not the wave timer, so wave 2 still arrives after 3 s.
  world().advance(3.1);
  ASSERT_EQ(eq->curWave, 2);
  for (auto& o : eq->gzList) EXPECT_EQ(EliteQModeManager::stateOf(*o), RoleState::Idle);
  killEntry(eq->gzList[0].get());
  hunting = 0;
  for (auto& o : eq->gzList)
    if (EliteQModeManager::stateOf(*o) == RoleState::FindingPlayer) ++hunting;
  EXPECT_GE(hunting, 1) << "the death's census steers the rest";
}

TEST_F(EliteQModeManagerTest, ATerroristKillCountsForTheEliteMissionAlone) {
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    engine::reseedShared(seed);
    eq->CreateQGAndZ();
    Terrorist* t = nullptr;
    for (auto& o : eq->gzList)
      if (auto* g = o->get<Terrorist>()) t = g;
    // A wave may be all zombies, so seeds are tried until a gangster turns up; the first one found
    // settles the test.
    if (!t) continue;
    // These counters are static and could carry values over from elsewhere, so they are cleared
    // just before the kill.
    GangsterQModeManager::killedCount = 0;
    GangsterQModeManager::headshots = 0;
    killEntry(t->gameObject());
    EXPECT_EQ(EliteQModeManager::killedCount, 1);
    EXPECT_EQ(EliteQModeManager::headshots, 1);
    EXPECT_EQ(GangsterQModeManager::killedCount, 0);
    EXPECT_EQ(GangsterQModeManager::headshots, 0);
    EXPECT_EQ(GangsterQModeManager::curWave, 0) << "no competitive wave";
    return;
  }
  FAIL() << "no gangster drawn";
}

} // namespace
} // namespace horde_testing
