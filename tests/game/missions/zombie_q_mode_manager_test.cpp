/*
 * Plays zombie missions against the real manager and checks their phases, their win, the loss
 * through the crystal and starts with missing content. playLevel() runs a mission by killing wave
 * after wave and returns what it saw, which the first test sorts into phases. The crystal's blood
 * is static and outlives the scene that set it, so other tests check both how it ends a mission
 * and that a low value left behind cannot end the next one. Flags on the game manager and in
 * OverUI also persist, and a test that plays several missions must clear them in between.
 */
#include "game/missions/zombie_q_mode_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/widgets/label.h"
#include "game/missions/gangster_q_mode_manager.h"
#include "game/missions/numerical_zombie_mode_manager.h"
#include "game/missions/zombie_q.h"
#include "tests/game/missions/horde_fixture.h"
#include "ui/ingame/over_ui.h"

namespace horde_testing {
namespace {

using ZombieQModeManagerTest = HordeTest;

// One wave as it stood when spawned.
struct Wave {
  int size = 0;
  ZMB zmb = ZMB::Zombie;
  ZType zType = ZType::Zombie1;
  std::string templateName;
};

// Plays a whole mission of `level` by killing each wave as it comes; the waves in order.
std::vector<Wave> playLevel(ZombieQModeManagerTest& t, int level) {
  ZombieQModeManager::curSelectLevel = level;
  t.zq->CreateQZombies();
  std::vector<Wave> waves;
  // Stops on the win; the guard of 40 waves keeps a mission that never wins from looping forever.
  for (int guard = 0; guard < 40 && !GameR::gameManager->bWin; ++guard) {
    std::vector<ZombieQ*> wave;
    for (ZombieQ* z : t.zombies())
      if (z->roleState != RoleState::Die) wave.push_back(z);
    if (wave.empty()) break;
    // The first zombie stands for the whole wave, and the loop below holds the others to it.
    Wave w{static_cast<int>(wave.size()), wave[0]->zmb, wave[0]->zType,
           wave[0]->gameObject()->name()};
    for (ZombieQ* z : wave) {
      EXPECT_EQ(z->zmb, w.zmb);
      EXPECT_EQ(z->gameObject()->name(), w.templateName) << "one template per phase";
      EXPECT_EQ(z->roleState, RoleState::FindingDestroyObj);
      EXPECT_FLOAT_EQ(z->REACHTARGETDISTANCE, w.zmb == ZMB::Boss ? 2.5f : 1.5f);
    }
    waves.push_back(w);
    t.killAll();
    // Gives the manager time to bring the next wave, or to do nothing more after the last kill.
    t.world().advance(3.05);
  }
  return waves;
}

TEST_F(ZombieQModeManagerTest, LevelsPlayTheirPhasesWithOneTemplateEach) {
  // Three templates in every pool: the level picks (L - 1) mod 3.
  std::vector<engine::TemplateRef> pool = {eq->zombies[0], eq->zombies[1], eq->zombies[2]};
  // All three phases share one pool, so a mission that uses the same index throughout shows a
  // single template name from start to end.
  zq->zombies1 = zq->zombies2 = zq->bosss = pool;
  struct Case {
    int level;
    int z, m, b;
    const char* templateName;
    int firstWavesMin, firstWavesMax, secondWaves;
  };
  // Level 10 picks (10 - 1) mod 3 = 0, Zombie1, and level 20 picks 19 mod 3 = 1, Zombie2. A wave
  // holds at most 5, so 12 zombies need at least 3 waves; the first phase may take a fourth, while
  // the second must take exactly 3.
  for (const Case& c :
       {Case{1, 1, 1, 1, "Zombie1", 1, 1, 1}, Case{10, 12, 12, 2, "Zombie1", 3, 4, 3},
        Case{20, 3, 3, 2, "Zombie2", 1, 1, 1}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // The previous case ended in a win, and with bWin still set playLevel() would return without
    // playing a wave.
    GameR::gameManager->bWin = false;
    GameR::gameManager->bGameOver = false;
    OverUI::rearm();
    std::vector<Wave> waves = playLevel(*this, c.level);
    EXPECT_EQ(ZombieQModeManager::zombiesCount, c.z);
    EXPECT_EQ(ZombieQModeManager::mediumBossCount, c.m);
    EXPECT_EQ(ZombieQModeManager::bossCount, c.b);
    int first = 0, second = 0, bosses = 0, firstWaves = 0, secondWaves = 0, bossWaves = 0;
    // The index is carried through the three loops, each taking the waves of one kind. A wave out
    // of order stops it early, and the comparison with waves.size() then fails.
    size_t i = 0;
    for (; i < waves.size() && waves[i].zmb == ZMB::MediumBoss; ++i, ++firstWaves) {
      EXPECT_EQ(waves[i].zType, ZType::Zombie1);
      EXPECT_LE(waves[i].size, 5);
      first += waves[i].size;
    }
    for (; i < waves.size() && waves[i].zmb == ZMB::Zombie; ++i, ++secondWaves) {
      EXPECT_EQ(waves[i].zType, ZType::Zombie2);
      EXPECT_LE(waves[i].size, 5);
      second += waves[i].size;
    }
    for (; i < waves.size() && waves[i].zmb == ZMB::Boss; ++i, ++bossWaves) {
      EXPECT_EQ(waves[i].zType, ZType::Boss);
      bosses += waves[i].size;
    }
    EXPECT_EQ(i, waves.size()) << "the phases come in order";
    EXPECT_EQ(first, c.z);
    EXPECT_EQ(second, c.m);
    EXPECT_EQ(bosses, c.b);
    EXPECT_GE(firstWaves, c.firstWavesMin);
    EXPECT_LE(firstWaves, c.firstWavesMax);
    EXPECT_EQ(secondWaves, c.secondWaves);
    EXPECT_EQ(bossWaves, 1);
    for (const Wave& w : waves) EXPECT_EQ(w.templateName, c.templateName);
    EXPECT_TRUE(GameR::gameManager->bWin) << "the last kill wins";
    // The total covers this mission alone, so the kills of the earlier cases must not be carried
    // over.
    EXPECT_EQ(ZombieQModeManager::killedCount, c.z + c.m + c.b);
  }
}

TEST_F(ZombieQModeManagerTest, TheCrystalGetsThePlayersDefenceBonusAndStandsAtZero) {
  engine::GameObject* over = world().instantiate(world().content()->loadTemplate("UI/OverUI"));
  ASSERT_NE(over, nullptr);
  world().stepFrames(1);
  PlayerRManager::player->level = 3;
  ZombieQModeManager::curSelectLevel = 2;
  zq->CreateQZombies();
  // The bonus comes on top of a base of 100. With player level 3 and zombie level 2 the lower
  // level counts, giving 2 * 42 = 84 and a full crystal of 184.
  float full = 100 + NumericalZombieModeManager::getPlayerDefense(3, 2);
  EXPECT_FLOAT_EQ(ZombieQModeManager::crystalBlood, full);
  EXPECT_FLOAT_EQ(ZombieQModeManager::fullCrystalBlood, full);
  ASSERT_FALSE(world().findAllWithTag("Gangsters").empty());
  // The crystal stands on its spot.
  engine::GameObject* crystal = world().findByName("Crystal");
  ASSERT_NE(crystal, nullptr);
  EXPECT_EQ(crystal->transform().position(), crystalSpot->transform().position());

  ZombieQ* z = zombies()[0];
  // Half of the full value per blow takes the crystal to exactly 0 in two blows, with no rounding
  // left over, which the test of the limit needs.
  z->attackforce = full / 2;
  z->ApplyDamageCrystal();
  world().stepFrames(1);
  EXPECT_FLOAT_EQ(TargetCamera::sliderValue, 0.5f);
  z->ApplyDamageCrystal();
  world().stepFrames(2);
  EXPECT_FLOAT_EQ(ZombieQModeManager::crystalBlood, 0.0f);
  EXPECT_FALSE(GameR::gameManager->bGameOver) << "a crystal at exactly 0 still stands";
  EXPECT_FALSE(OverUI::missionEnded());

  // One more point takes it below 0, and only that ends the mission.
  z->attackforce = 1;
  z->ApplyDamageCrystal();
  world().stepFrames(1);
  EXPECT_TRUE(GameR::gameManager->bGameOver);
  EXPECT_FALSE(GameR::gameManager->bWin);
  // Losing the crystal also sets the player's blood to 0, though no zombie hit the player.
  EXPECT_EQ(PlayerRManager::player->blood, 0);
  EXPECT_EQ(over->get<OverUI>()->reason, 1) << "the time-up end";
  world().advance(0.5);
  bool timeUp = false;
  for (auto* label : over->getAllInChildren<engine::Label>(true))
    if (label->getText() == "TIME UP") timeUp = true;
  EXPECT_TRUE(timeUp);

  // One end: a kill after the end wins nothing.
  GameR::gameManager->bWin = false;
  // Killing the remaining zombies and waiting longer than the gap between waves must not turn the
  // loss into a win.
  killAll();
  world().advance(4);
  EXPECT_FALSE(GameR::gameManager->bWin);
}

TEST_F(ZombieQModeManagerTest, ALostCrystalEndsNoLaterMission) {
  // Copied before the managers that hold them are destroyed, because the new managers need the
  // same templates.
  auto ak47 = q->gangsterAK47, m4 = q->gangsterM4, horde = eq->zombies;
  ZombieQModeManager::curSelectLevel = 1;
  zq->CreateQZombies();
  // Set directly, as the blows themselves are covered by another test; the next frame must notice
  // it and end the mission.
  ZombieQModeManager::crystalBlood = -30;
  world().stepFrames(1);
  ASSERT_TRUE(GameR::gameManager->bGameOver);

  struct Case {
    const char* name;
    GameMode mode;
  };
  for (auto [name, mode] : {Case{"a competitive mission", GameMode::CompetitiveMode},
                            Case{"a zombie retry", GameMode::ZombieMode}}) {
    SCOPED_TRACE(name);
    // The next mission's scene: new managers and a new watcher, the static crystal still low.
    world().destroy(zq->gameObject());
    world().stepFrames(1);
    // Confirms that the low value survived the old scene, without which the checks below would
    // prove nothing.
    ASSERT_LT(ZombieQModeManager::crystalBlood, 0);
    OverUI::rearm();
    GameR::gameManager->bGameOver = false;
    GameR::gameManager->bWin = false;
    PlayerRManager::player->blood = 100;
    engine::GameObject* games = world().createObject("Games");
    auto* gq = games->add<GangsterQModeManager>();
    gq->gangsterAK47 = ak47;
    gq->gangsterM4 = m4;
    zq = games->add<ZombieQModeManager>();
    zq->zombies1 = {horde[0]};
    zq->zombies2 = {horde[1]};
    zq->bosss = {horde[2]};
    games->add<TargetCamera>();
    // Points the fixture at the new managers, since the old pointers refer to a destroyed object.
    q = gq;
    eq = nullptr;
    world().stepFrames(1);
    // The mode is set a frame before the roles are created, so the watcher runs once in the new
    // mode while the crystal is still below 0.
    GameR::modeManager->curMode = mode;
    world().stepFrames(1);
    EXPECT_FALSE(GameR::gameManager->bGameOver) << "before the start";
    GameR::modeManager->CreateModeRoles();
    world().stepFrames(2);
    EXPECT_FALSE(GameR::gameManager->bGameOver) << "after the start";
    EXPECT_EQ(PlayerRManager::player->blood, 100);
    // Starting a zombie mission must refill the crystal to at least its base of 100; a competitive
    // mission is only required not to end because of it.
    if (mode == GameMode::ZombieMode) {
      EXPECT_GE(ZombieQModeManager::crystalBlood, 100);
    }
  }
}

TEST_F(ZombieQModeManagerTest, AMapWithoutPointsOrTemplatesSpawnsNothing) {
  engine::testing::LogCapture log;
  // Takes away the crystal's spot and the spawn points, but leaves the templates in place, so each
  // warning has one cause.
  world().destroy(crystalSpot);
  world().destroy(waveFree);
  world().stepFrames(1);
  zq->CreateQZombies();
  EXPECT_TRUE(zombies().empty());
  EXPECT_TRUE(log.contains(engine::log::Level::Warning, "no DestroyObjPos"));
  EXPECT_TRUE(log.contains(engine::log::Level::Warning, "spawn points"));
  // Emptying the first phase's pool is enough, because a mission starts with that phase.
  zq->zombies1.clear();
  zq->CreateQZombies();
  EXPECT_TRUE(log.contains(engine::log::Level::Warning, "zombie wave without templates"));
  // Without a crystal or zombies the mission must stay open and not count as lost.
  world().stepFrames(3);
  EXPECT_FALSE(GameR::gameManager->bGameOver);
}

} // namespace
} // namespace horde_testing
