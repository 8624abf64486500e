/*
 * Checks the fighting values that NumericalFactory writes into an opponent for the shared modes,
 * the knife mode and the elite waves. Each test passes a Role whose numbers start at -1, so a
 * field still at -1 afterwards was left alone. Values that may vary are checked against a range,
 * the others against one number. The shared modes also depend on ydcount in the global game
 * manager, so the fixture creates a new manager for each test.
 */
#include "game/missions/numerical_factory.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "tests/engine/scene/world_fixture.h"

namespace {

// The fields a state-machine opponent carries, with values no rule produces.
struct Role {
  // Role is a type of this test only, so the factory reaches these fields by name through a
  // template; renaming one here breaks the build.
  float attackforce = -1, defense = -1, blood = -1, attackTimeInterval = -1, roleAi = -1,
        hitPlayRandom = -1;
  GType gtType = GType::GTAK47;
};

class NumericalFactoryTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::World::get().resetForTest();
    GameR::gameManager = std::make_unique<GameManagerR>();
  }
  void TearDown() override { GameR::gameManager.reset(); }
  engine::testing::LogCapture m_log;
};

TEST_F(NumericalFactoryTest, GangstersOfTheSharedModes) {
  struct Case {
    GameMode mode;
    int ydcount;
    GType gun;
    float skill;
    float interval, hitRate;
  };
  // The interval goes with the gun, 0.101 for the AK47 and 0.066 for the other two. The hit rate
  // does not rest on the skill alone: skill 1 gives 0.1 in the first case and 0.156 in the second.
  for (auto c : {Case{GameMode::CompetitiveMode, 1, GType::GTAK47, 1, 0.101f, 0.1f},
                 Case{GameMode::HostageRescue, 5, GType::GTM4, 1, 0.066f, 0.156f},
                 Case{GameMode::BreakBomb, 6, GType::GTSNIPER, 100, 0.066f, 0.75f}}) {
    GameR::gameManager->ydcount = c.ydcount;
    Role role;
    role.gtType = c.gun;
    NumericalFactory::EquipZombieNumerical(role, false, c.mode, c.skill);
    // With ydcount 1 the attack is exactly 1; with 5 and 6 it may lie anywhere from 2 to 9.
    if (c.ydcount < 2)
      EXPECT_FLOAT_EQ(role.attackforce, 1.0f);
    else {
      EXPECT_GE(role.attackforce, 2.0f);
      EXPECT_LE(role.attackforce, 9.0f);
    }
    EXPECT_FLOAT_EQ(role.defense, 1.0f);
    EXPECT_FLOAT_EQ(role.blood, 100.0f);
    EXPECT_FLOAT_EQ(role.attackTimeInterval, c.interval) << gameModeName(c.mode);
    EXPECT_FLOAT_EQ(role.roleAi, c.skill);
    EXPECT_NEAR(role.hitPlayRandom, c.hitRate, 1e-5f) << gameModeName(c.mode);
  }
  EXPECT_TRUE(m_log.contains(engine::log::Level::Info, "reward: 0"));
}

TEST_F(NumericalFactoryTest, KnifeGangstersAndOtherModes) {
  Role knife;
  // The fraction of the skill must not reach the hit rate: 50 / 100 = 0.5 is expected, and 0.507
  // would miss the tolerance.
  NumericalFactory::EquipZombieNumerical(knife, false, GameMode::KnifeMode, 50.7f);
  EXPECT_GE(knife.attackforce, 10.0f);
  EXPECT_LE(knife.attackforce, 24.0f);
  EXPECT_FLOAT_EQ(knife.attackTimeInterval, 0.3f);
  EXPECT_NEAR(knife.hitPlayRandom, 0.5f, 1e-6f);

  for (GameMode mode :
       {GameMode::ZombieMode, GameMode::EliteMode, GameMode::SniperMode, GameMode::MixedMode}) {
    Role role;
    NumericalFactory::EquipZombieNumerical(role, false, mode, 1);
    EXPECT_FLOAT_EQ(role.attackforce, -1.0f) << gameModeName(mode);
    EXPECT_FLOAT_EQ(role.blood, -1.0f) << gameModeName(mode);
  }
}

TEST_F(NumericalFactoryTest, EliteGangstersGrowWithTheWaveAndZombiesKeepTheirs) {
  struct Case {
    int wave, number;
    GType gun;
    float attack, interval;
  };
  // The attack rises from wave to wave while the interval stays with the gun: the AK47 has
  // 0.1173333 in wave 1 and in wave 10.
  for (auto c :
       {Case{1, 2, GType::GTAK47, 9.1f, 0.1173333f}, Case{5, 6, GType::GTM4, 17.5f, 0.066f},
        Case{10, 3, GType::GTAK47, 20, 0.1173333f}}) {
    Role role;
    role.gtType = c.gun;
    NumericalFactory::EquipZombieEliteModeNumerical(role, false, c.wave, c.number);
    EXPECT_NEAR(role.attackforce, c.attack, 1e-4f) << "wave " << c.wave;
    EXPECT_FLOAT_EQ(role.attackTimeInterval, c.interval) << "wave " << c.wave;
    EXPECT_FLOAT_EQ(role.defense, 1.0f);
    EXPECT_FLOAT_EQ(role.blood, 100.0f);
    EXPECT_FLOAT_EQ(role.roleAi, -1.0f) << "the elite skill is not set";
    EXPECT_GE(role.hitPlayRandom, 0.2f);
    EXPECT_LE(role.hitPlayRandom, 0.4f);
  }
  Role zombie;
  // The second argument marks a zombie, for which the elite rule must leave the fields as they
  // were.
  NumericalFactory::EquipZombieEliteModeNumerical(zombie, true, 4, 4);
  EXPECT_FLOAT_EQ(zombie.attackforce, -1.0f);
  EXPECT_FLOAT_EQ(zombie.hitPlayRandom, -1.0f);
}

} // namespace
