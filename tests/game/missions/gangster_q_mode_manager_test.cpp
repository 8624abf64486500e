/*
 * Tests the wave mode in two steps: the random quotas of one wave on their own, then the waves
 * themselves in a simulated world. Creating a wave spawns gangsters on distinct points and gives
 * them roles; a census then finds when none is left and brings the next wave three seconds later,
 * until the kills reach the total in eCount. Wave number, total and kill count are static. Where a
 * test needs a certain wave size, it reseeds the shared random source until a draw gives it.
 */
#include "game/missions/gangster_q_mode_manager.h"

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/missions/wave_plan.h"
#include "tests/game/missions/wave_fixture.h"

namespace wave_testing {
namespace {

using GangsterQModeManagerTest = WaveTest;

// Returns the first wave point within 0.3 of the gangster on the ground plane, ignoring height, or
// -1 when there is none.
int pointIndexOf(const WaveTest& t, const Terrorist* g) {
  glm::vec3 p = g->transform().position();
  for (size_t i = 0; i < t.wavePoints.size(); ++i) {
    glm::vec3 q = t.wavePoints[i]->transform().position();
    if (std::hypot(p.x - q.x, p.z - q.z) < 0.3f) return static_cast<int>(i);
  }
  return -1;
}

// Seeded draws over many seeds, each case checking every draw and the one case it must meet.
TEST(WavePlanTest, TheQuotasFollowTheSkillAndKeepTheirValuesWhenNoGangsterIsLeft) {
  struct Case {
    const char* name;
    float skill;
    int previousR, previousH;
  };
  for (const Case& c :
       {Case{"skill 1", 1, 0, 0}, Case{"skill 100", 100, 7, 9}, Case{"skill 0", 0, 3, 4}}) {
    SCOPED_TRACE(c.name);
    bool keptH = false, fullF = false;
    std::set<int> sizes;
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
      // Seeding before each draw makes a failing case repeatable.
      engine::reseedShared(seed);
      wave_plan::Quotas q = wave_plan::draw(c.skill, c.previousR, c.previousH);
      sizes.insert(q.size);
      ASSERT_GE(q.size, 2);
      ASSERT_LE(q.size, 5);
      // The cap on fighters grows with skill but stops at the wave size. Skill 1 gives 1.1, which
      // truncates to one fighter; skill 100 gives 11, so the size is the limit.
      float cap = std::min(c.skill * 0.1f + 1.0f, static_cast<float>(q.size));
      ASSERT_GE(q.fighting, 1);
      ASSERT_LE(q.fighting, static_cast<int>(cap));
      // Roamers are drawn from what the fighters leave over. When nothing is left there is no
      // draw, and the value of the previous wave stays.
      if (q.size - q.fighting >= 1) {
        ASSERT_GE(q.randomWalk, 1);
        ASSERT_LE(q.randomWalk, q.size - q.fighting);
      } else {
        ASSERT_EQ(q.randomWalk, c.previousR);
        fullF = true;
      }
      // Hiders follow the same rule with what is left after both. A wave of 3 with one fighter and
      // two roamers leaves 0, so at skill 100 the old value 9 is kept.
      if (q.size - q.fighting - q.randomWalk >= 1) {
        ASSERT_GE(q.hide, 1);
        ASSERT_LE(q.hide, q.size - q.fighting - q.randomWalk);
      } else {
        ASSERT_EQ(q.hide, c.previousH);
        if (q.size == 3 && q.fighting == 1 && q.randomWalk == 2) keptH = true;
      }
      if (c.skill <= 1) {
        // Cap 1.1 (or 1): one fighter, one roamer, one hider from a wave of three.
        ASSERT_EQ(q.fighting, 1);
        ASSERT_EQ(q.randomWalk, 1);
        // A wave of 2 is used up by one fighter and one roamer, so the hider quota keeps its old
        // value. In a wave of 5 the three quotas add up to 3, so they need not cover the whole
        // wave.
        ASSERT_EQ(q.hide, q.size >= 3 ? 1 : c.previousH);
      }
    }
    EXPECT_EQ(sizes, (std::set<int>{2, 3, 4, 5}));
    // The lower skills give exactly one roamer, so a wave with two can turn up only at skill 100.
    if (c.skill == 100) {
      EXPECT_TRUE(keptH) << "no wave of 3 with F 1, R 2";
      EXPECT_FALSE(fullF) << "F reached S, which needs the float draw to hit S exactly";
    }
  }
}

TEST_F(GangsterQModeManagerTest, TheFirstWaveSpawnsOnDistinctPointsWithItsQuotas) {
  GameR::modeManager->CreateModeRoles();
  EXPECT_EQ(GangsterQModeManager::curWave, 1);
  EXPECT_EQ(GangsterQModeManager::gangstersCount, 2);
  auto wave = terrorists();
  ASSERT_EQ(wave.size(), 2u);
  ASSERT_EQ(q->gangstersList.size(), 2u);
  std::set<int> used;
  for (Terrorist* t : wave) {
    int i = pointIndexOf(*this, t);
    EXPECT_GE(i, 0);
    used.insert(i);
    std::string name = t->gameObject()->name();
    // The template is drawn at random, so the expected gun type is taken from the name of the
    // spawned object.
    EXPECT_EQ(t->gtType, name.find("M4") != std::string::npos ? GType::GTM4 : GType::GTAK47);
    EXPECT_EQ(t->defense, 1);
    EXPECT_FLOAT_EQ(t->hitPlayRandom, 0.1f);
  }
  EXPECT_EQ(used.size(), 2u);
  EXPECT_EQ(RoleI::playerTag, "Player");
  EXPECT_EQ(RoleI::towardTag, "TowardTo");
  // Skill 1: the first of the list fights, the second roams.
  EXPECT_EQ(q->gangstersList[0]->get<Terrorist>()->roleState, RoleState::Fighting);
  EXPECT_EQ(q->gangstersList[1]->get<Terrorist>()->roleState, RoleState::RandomWalk);
}

TEST_F(GangsterQModeManagerTest, AWaveNeverAsksForMorePointsThanTheGroupHas) {
  for (size_t i = 3; i < wavePoints.size(); ++i) world().destroy(wavePoints[i]);
  wavePoints.resize(3);
  world().stepFrames(1);
  // A large total keeps the cut to the remaining gangsters out of the way, so the points are the
  // only limit tested.
  GangsterQModeManager::eCount = 50;
  for (uint32_t seed = 1; seed < 40; ++seed) {
    engine::reseedShared(seed);
    q->CreateQGangsters();
    // Smaller waves are passed over; a wave of 5 on three points must come out as 3.
    if (q->gCountOneWave < 5) continue;
    EXPECT_EQ(terrorists().size(), 3u);
    return;
  }
  FAIL() << "no wave of 5 drawn";
}

TEST_F(GangsterQModeManagerTest, TheNextWaveComesThreeSecondsAfterTheLastDeathAndTheTotalWins) {
  GangsterQModeManager::eCount = 3;
  // A seed whose first wave leaves one gangster of the total for a second wave.
  for (uint32_t seed = 1; seed < 50; ++seed) {
    engine::reseedShared(seed);
    q->CreateQGangsters();
    world().stepFrames(1);
    // Two spawned out of a total of three leave exactly one for the second wave.
    if (terrorists().size() == 2) break;
  }
  ASSERT_EQ(terrorists().size(), 2u);
  killT(terrorists()[0]);
  world().advance(4);
  EXPECT_EQ(GangsterQModeManager::curWave, 1) << "a new wave while a gangster lives";
  // The gangster killed before no longer appears in the list, so index 0 is now the survivor.
  killT(terrorists()[0]);
  EXPECT_EQ(GangsterQModeManager::killedCount, 2);
  // The delay counts from the last death, not from the start of the wave: 2.9 s is still too
  // early, and 0.2 s more passes the 3 s.
  world().advance(2.9);
  EXPECT_EQ(GangsterQModeManager::curWave, 1);
  world().advance(0.2);
  EXPECT_EQ(GangsterQModeManager::curWave, 2);
  ASSERT_EQ(terrorists().size(), 1u) << "the wave is cut to what is left of the total";
  EXPECT_TRUE(world().findAllWithTag("GangstersDeath").empty()) << "bodies left from wave 1";
  EXPECT_FALSE(GameR::gameManager->bGameOver);
  killT(terrorists()[0]);
  EXPECT_TRUE(GameR::gameManager->bGameOver);
  EXPECT_TRUE(GameR::gameManager->bWin);
  world().advance(4);
  EXPECT_EQ(GangsterQModeManager::curWave, 2) << "a wave after the win";
}

TEST_F(GangsterQModeManagerTest, ALossIsNeverTurnedIntoAWin) {
  q->CreateQGangsters();
  // Game over without the win flag stands for a loss, set before the kills that follow.
  GameR::gameManager->bGameOver = true;
  for (Terrorist* t : terrorists()) killT(t);
  EXPECT_FALSE(GameR::gameManager->bWin);
}

TEST_F(GangsterQModeManagerTest, TheKnifeModeAnnouncesEmptyWavesEveryThreeSeconds) {
  GameR::modeManager->curMode = GameMode::KnifeMode;
  GameR::modeManager->CreateModeRoles();
  EXPECT_EQ(GangsterQModeManager::curWave, 1);
  // Three intervals of 3 s fit into 9.1 s, which takes the counter from 1 to 4.
  world().advance(9.1);
  EXPECT_EQ(GangsterQModeManager::curWave, 4);
  EXPECT_TRUE(terrorists().empty());
  EXPECT_FALSE(GameR::gameManager->bGameOver);
}

TEST_F(GangsterQModeManagerTest, MissingPointsOrTemplatesSpawnNothing) {
  {
    engine::testing::LogCapture log;
    q->gangsterAK47.clear();
    q->gangsterM4.clear();
    q->CreateQGangsters();
    EXPECT_TRUE(terrorists().empty());
    EXPECT_TRUE(log.contains(engine::log::Level::Warning, "no gangster templates"));
  }
  // The empty wave's census brings the next one; without points no census runs.
  world().destroy(waveFree);
  world().stepFrames(1);
  // A fresh capture, so the warning found below belongs to the second wave.
  engine::testing::LogCapture log;
  world().advance(3.1);
  // The wave is counted before its points are looked up, so the number rises although nothing can
  // spawn.
  EXPECT_EQ(GangsterQModeManager::curWave, 2);
  EXPECT_TRUE(log.contains(engine::log::Level::Warning, "no point group"));
  world().advance(4);
  EXPECT_EQ(GangsterQModeManager::curWave, 2) << "no census, so no next wave";
}

} // namespace
} // namespace wave_testing
