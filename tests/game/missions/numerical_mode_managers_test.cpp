/*
 * Checks the number formulas behind the mission modes: attack, aim, wave sizes, time limits,
 * prices and coins. The formulas are static functions, so a test just calls them and no manager
 * object is built. Results with chance in them are sampled many times through drawn() and compared
 * as a set or a range, while fixed results are compared row by row in tables. The fixture resets
 * the world before each test and captures the log, which two tests read back.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "game/missions/numerical_break_bomb_mode_manager.h"
#include "game/missions/numerical_competitive_mode_manager.h"
#include "game/missions/numerical_elite_mode_manager.h"
#include "game/missions/numerical_hostage_rescue_mode_manager.h"
#include "game/missions/numerical_knife_mode_manager.h"
#include "game/missions/numerical_zombie_mode_manager.h"
#include "tests/engine/scene/world_fixture.h"

namespace {

class NumericalTest : public ::testing::Test {
protected:
  void SetUp() override { engine::World::get().resetForTest(); }
  engine::testing::LogCapture m_log;
};

// The set of values a draw gives over many tries.
template <class Fn> std::set<float> drawn(Fn fn, int tries = 3000) {
  // Three thousand tries make a missing value practically impossible for the small sets used here:
  // with eight equally likely values, the chance of never seeing one of them is about (7/8)^3000.
  // The set holds floats, which is exact for the whole numbers compared against it.
  std::set<float> out;
  for (int i = 0; i < tries; ++i) out.insert(fn());
  return out;
}

// Attack is fixed at 1 for the counts 0 and 1, then becomes a draw of whole numbers from 2 to 9.
// The sets are compared for equality, so a value outside the range fails just as a missing one
// does.
TEST_F(NumericalTest, CompetitiveAttackAndAimGrowWithFinishedMissions) {
  for (int yd : {0, 1}) {
    EXPECT_EQ(drawn([yd] { return NumericalCompetitiveModeManager::getAtk(yd); }),
              std::set<float>{1.0f})
        << "ydcount " << yd;
  }
  std::set<float> expected;
  for (int a = 2; a <= 9; ++a) expected.insert(static_cast<float>(a));
  for (int yd : {2, 4, 7})
    EXPECT_EQ(drawn([yd] { return NumericalCompetitiveModeManager::getAtk(yd); }), expected)
        << "ydcount " << yd;

  struct Case {
    int ydcount;
    float ai;
    float expected;
  };
  // Up to a count of 4 the rate stays at 0.1 whatever the skill. From 5 on the rows fit 0.15 +
  // 0.006 * skill: skill 1 gives 0.156 and skill 100 gives 0.75.
  for (auto [yd, ai, expected] : {Case{1, 1, 0.1f}, Case{4, 100, 0.1f}, Case{5, 1, 0.156f},
                                  Case{5, 100, 0.75f}, Case{9, 0, 0.15f}})
    EXPECT_NEAR(NumericalCompetitiveModeManager::getHitRate(ai, yd), expected, 1e-5f)
        << "ydcount " << yd << " skill " << ai;
  EXPECT_FLOAT_EQ(NumericalCompetitiveModeManager::getAK47AttackTimeInterval(), 0.101f);
  EXPECT_FLOAT_EQ(NumericalCompetitiveModeManager::getM4AttackTimeInterval(), 0.066f);
}

TEST_F(NumericalTest, CompetitiveFormulasReadTheGameManagerOrCountNoMissions) {
  // Without a run of the game state the counter reads 0: the mildest gangsters.
  EXPECT_FLOAT_EQ(NumericalCompetitiveModeManager::getAtk(), 1.0f);
  // Skill 100 would give 0.75 at a count of 5, so 0.1 shows that the overload without a count took
  // the low branch.
  EXPECT_FLOAT_EQ(NumericalCompetitiveModeManager::getHitRate(100), 0.1f);
}

TEST_F(NumericalTest, EliteAttackGrowsPerWaveAndOpponentAndStopsAtTwenty) {
  struct Case {
    int number, wave;
    float expected;
  };
  // The rows fit 6.3 + 0.7 * number + 1.4 * wave, cut off at 20. Four opponents in wave 2 give 6.3
  // + 2.8 + 2.8 = 11.9, while two in wave 10 would reach 21.7 and are held at 20.
  for (auto [number, wave, expected] : {Case{2, 1, 9.1f}, Case{6, 5, 17.5f}, Case{1, 1, 8.4f},
                                        Case{2, 10, 20.0f}, Case{6, 8, 20.0f}, Case{4, 2, 11.9f}})
    EXPECT_NEAR(NumericalEliteModeManager::getAtk(number, wave), expected, 1e-4f)
        << number << " opponents in wave " << wave;
  // Sweeps far past the waves in the table, so the cap must hold for each pairing and not just for
  // the two capped rows.
  for (int wave = 1; wave <= 30; ++wave)
    for (int number = 1; number <= 6; ++number)
      EXPECT_LE(NumericalEliteModeManager::getAtk(number, wave), 20.0f);
  EXPECT_TRUE(m_log.contains(engine::log::Level::Info, "elite atk: "));
}

TEST_F(NumericalTest, EliteWaveSizesAndAim) {
  // The count is a whole number and is cast only because drawn() collects floats.
  auto sizes = [](int wave) {
    return drawn(
        [wave] { return static_cast<float>(NumericalEliteModeManager::getZORGCount(wave)); });
  };
  // The smallest wave stays at 2 while the largest grows by one per wave, 4, 5, 6, and then stops:
  // wave 12 draws from the same set as wave 3.
  EXPECT_EQ(sizes(1), (std::set<float>{2, 3, 4}));
  EXPECT_EQ(sizes(2), (std::set<float>{2, 3, 4, 5}));
  EXPECT_EQ(sizes(3), (std::set<float>{2, 3, 4, 5, 6}));
  EXPECT_EQ(sizes(12), (std::set<float>{2, 3, 4, 5, 6}));
  // Only the bounds are checked here, because the test fixes no list of values the rate may take.
  for (float rate : drawn([] { return NumericalEliteModeManager::getHitRateGangster(); })) {
    EXPECT_GE(rate, 0.2f);
    EXPECT_LE(rate, 0.4f);
  }
  EXPECT_FLOAT_EQ(NumericalEliteModeManager::getAK47AttackTimeInterval(), 0.1173333f);
  EXPECT_FLOAT_EQ(NumericalEliteModeManager::getM4AttackTimeInterval(), 0.066f);
}

TEST_F(NumericalTest, KnifeGangsters) {
  std::set<float> expected;
  // Both ends belong to the draw: 10 and 24 must each turn up, and 25 must not.
  for (int a = 10; a <= 24; ++a) expected.insert(static_cast<float>(a));
  EXPECT_EQ(drawn([] { return NumericalKnifeModeManager::getAtk(); }), expected);
  // The fraction of the skill is dropped before the division: 50.9 counts as 50 and gives 0.5.
  // Keeping it would give 0.509, far outside the tolerance.
  EXPECT_NEAR(NumericalKnifeModeManager::getHitRate(50.9f), 0.5f, 1e-6f) << "the whole skill";
  EXPECT_FLOAT_EQ(NumericalKnifeModeManager::getAttackTimeInterval(), 0.3f);
}

TEST_F(NumericalTest, HostageAndBombLevels) {
  struct Case {
    int level;
    int hostageGangsters, hostages, hostageTime;
    int bombGangsters, bombs, bombTime;
  };
  // Gangster counts run in cycles of ten. Rescue levels 10, 30 and 0 all give 10, level 12 gives 2
  // and level -1 gives 9; the bomb mode is one step ahead, so its 10 wraps to 1. The time limits
  // fit 20 per gangster plus 30 per hostage or bomb: level 6 gives 6 * 20 + 5 * 30 = 270 for the
  // rescue and 7 * 20 + 5 * 30 = 290 for the bombs.
  for (auto c : {Case{1, 1, 1, 50, 2, 1, 70}, Case{6, 6, 5, 270, 7, 5, 290},
                 Case{9, 9, 3, 270, 10, 3, 290}, Case{10, 10, 4, 320, 1, 4, 140},
                 Case{12, 2, 5, 190, 3, 5, 210}, Case{30, 10, 5, 350, 1, 5, 170},
                 Case{0, 10, 5, 350, 1, 5, 170}, Case{-1, 9, 5, 330, 10, 5, 350}}) {
    EXPECT_EQ(NumericalHostageRescueModeManager::getGangstersCount(c.level), c.hostageGangsters)
        << "level " << c.level;
    EXPECT_EQ(NumericalHostageRescueModeManager::getNeedRescueHostageCount(c.level), c.hostages)
        << "level " << c.level;
    EXPECT_EQ(NumericalHostageRescueModeManager::getTimeLimit(c.level), c.hostageTime)
        << "level " << c.level;
    EXPECT_EQ(NumericalBreakBombModeManager::getGangstersCount(c.level), c.bombGangsters)
        << "level " << c.level;
    EXPECT_EQ(NumericalBreakBombModeManager::getNeedBreakBombCount(c.level), c.bombs)
        << "level " << c.level;
    EXPECT_EQ(NumericalBreakBombModeManager::getTimeLimit(c.level), c.bombTime)
        << "level " << c.level;
  }
}

TEST_F(NumericalTest, ZombieCountsGoal) {
  struct Case {
    int level, common, boss, goal;
  };
  // The goal is the sum of the three phases, with common counted twice: level 10 needs 12 + 12 + 2
  // = 26 kills. The rows with a level divisible by ten, 0 included, have two bosses, and the
  // common count falls back from 21 at level 19 to 3 at level 20.
  for (auto [level, common, boss, goal] :
       {Case{1, 1, 1, 3}, Case{2, 1, 1, 3}, Case{3, 3, 1, 7}, Case{4, 6, 1, 13},
        Case{10, 12, 2, 26}, Case{19, 21, 1, 43}, Case{20, 3, 2, 8}, Case{21, 3, 1, 7},
        Case{0, 1, 2, 4}}) {
    EXPECT_EQ(NumericalZombieModeManager::getEnemyCountUnBoss(level), common) << level;
    EXPECT_EQ(NumericalZombieModeManager::getEnemyCountMediumBoss(level), common) << level;
    EXPECT_EQ(NumericalZombieModeManager::getEnemyCountBoss(level), boss) << level;
    EXPECT_EQ(NumericalZombieModeManager::killGoal(level), goal) << level;
  }
}

TEST_F(NumericalTest, ZombieTemplateIndexCyclesAndStaysInRange) {
  struct Case {
    int level, n, expected;
  };
  // The index is (level - 1) mod n, kept non-negative: level 0 with three templates gives 2, where
  // the plain % operator would give -1. With n = 0 nothing is divided and level - 1 comes back as
  // it is, so a caller must check for an empty pool before indexing.
  for (auto [level, n, expected] : {Case{1, 3, 0}, Case{3, 3, 2}, Case{4, 3, 0}, Case{7, 1, 0},
                                    Case{5, 0, 4}, Case{0, 3, 2}, Case{-4, 3, 1}}) {
    EXPECT_EQ(NumericalZombieModeManager::getZombieType(level, n), expected) << level << "/" << n;
    EXPECT_EQ(NumericalZombieModeManager::getMediumBoss(level, n), expected) << level << "/" << n;
    EXPECT_EQ(NumericalZombieModeManager::getBoss(level, n), expected) << level << "/" << n;
  }
}

TEST_F(NumericalTest, ZombieDefenceBonusAndUpgradePrice) {
  struct Case {
    int plevel, curlevel;
    float expected;
  };
  // The bonus is 42 times the lower of the two levels: player 10 against zombie level 5 gets 5 *
  // 42 = 210, and going from zombie level 10 to 20 adds nothing for that player.
  for (auto [plevel, curlevel, expected] :
       {Case{0, 20, 0}, Case{10, 20, 420}, Case{10, 10, 420}, Case{10, 5, 210}, Case{1, 1, 42},
        Case{3, 1, 42}, Case{2, 0, 0}})
    EXPECT_NEAR(NumericalZombieModeManager::getPlayerDefense(plevel, curlevel), expected, 1e-3f)
        << "player " << plevel << " zombie level " << curlevel;

  struct Price {
    int plevel, coins;
  };
  // The price starts at 2750 and rises by 300 per player level, so level 10 costs 2750 + 3000 =
  // 5750.
  for (auto [plevel, coins] : {Price{0, 2750}, Price{1, 3050}, Price{10, 5750}})
    EXPECT_EQ(NumericalZombieModeManager::needCoinsUpgrade(plevel), coins) << plevel;
}

TEST_F(NumericalTest, KillCoins) {
  struct Case {
    int hits;
    bool grenade;
    int clipPrice, bullets;
    bool zombieMode;
    int expected;
  };
  // A kill with bullets pays twice their price: 3 hits at 90 / 30 = 3 coins a bullet give 18, and
  // zombie mode pays less, 11. Fractions are not rounded up for 1 hit at 100 / 30, which pays 6. A
  // grenade pays a flat 60 in both modes, even with no hits and no magazine, and a magazine of 0
  // bullets without a grenade pays 0 instead of dividing by zero.
  for (auto c : {Case{3, false, 90, 30, false, 18}, Case{3, false, 90, 30, true, 11},
                 Case{3, true, 90, 30, false, 60}, Case{0, true, 0, 0, true, 60},
                 Case{1, false, 100, 30, false, 6}, Case{0, false, 90, 30, false, 0},
                 Case{5, false, 90, 0, false, 0}})
    EXPECT_EQ(NumericalZombieModeManager::rewardCoins(c.hits, c.grenade, c.clipPrice, c.bullets,
                                                      c.zombieMode),
              c.expected)
        << c.hits << " hits, price " << c.clipPrice << "/" << c.bullets;
  // Repeats the first row for its log lines, which must carry both the input and the result.
  NumericalZombieModeManager::rewardCoins(3, false, 90, 30, false);
  EXPECT_TRUE(m_log.contains(engine::log::Level::Info, "hitedCount:3"));
  EXPECT_TRUE(m_log.contains(engine::log::Level::Info, "rewardCoins:18"));
}

} // namespace
