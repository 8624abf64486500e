/*
 * Runs the sniper mission's manager against a simulated world and clock. A test picks a level,
 * starts the mission, and advances time past the three second delay between the announcement of a
 * wave and its placement; kills then lead to the next wave or to the win. Level, quota, kill count
 * and wave size are static, so tests set them before they matter and read them back afterwards.
 * The medical pack tests use the same manager but depend on the player's health and the game state
 * instead.
 */
#include "game/missions/gangster_manager_s.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "game/missions/gangster_s.h"
#include "game/missions/numerical_break_bomb_mode_manager.h"
#include "tests/game/missions/sniper_fixture.h"
#include "ui/ingame/over_ui.h"

namespace sniper_testing {
namespace {

using GangsterManagerSTest = SniperTest;

// Index of the free point a gangster stands on, -1 when it is on none.
int pointIndexOf(const SniperTest& t, const GangsterS* g) {
  glm::vec3 p = g->transform().position();
  for (size_t i = 0; i < t.freePoints.size(); ++i) {
    glm::vec3 q = t.freePoints[i]->transform().position();
    // Height is left out of the distance, so a gangster whose origin lies above or below the point
    // still matches. The 0.3 radius allows for a small shift from the exact spot.
    if (std::hypot(p.x - q.x, p.z - q.z) < 0.3f) return static_cast<int>(i);
  }
  return -1;
}

TEST(GangsterManagerSPositionTest, LevelsWalkThroughTheMapsPositions) {
  struct Case {
    int level, positions, expected;
  };
  // Levels count from 1 and wrap around the number of positions: level 12 of 5 gives (12 - 1) % 5
  // = 1. The last cases cover a division by zero and negative levels, which must both end at index
  // 0.
  for (auto [level, positions, expected] :
       {Case{1, 5, 0}, Case{5, 5, 4}, Case{6, 5, 0}, Case{11, 5, 0}, Case{12, 5, 1},
        // A map without positions, and a level not chosen yet, still give a real position.
        Case{3, 0, 0}, Case{0, 5, 0}, Case{-1, 5, 0}, Case{-7, 0, 0}})
    EXPECT_EQ(GangsterManagerS::positionIndex(level, positions), expected)
        << "level " << level << " of " << positions;
}

TEST_F(GangsterManagerSTest, TheWaveIsAnnouncedAtOnceAndPlacedThreeSecondsLaterOnDistinctPoints) {
  GangsterManagerS::curSelectLevel = 11;
  manager->makeGangsters();
  EXPECT_EQ(manager->curWave, 1);
  EXPECT_TRUE(gangsters().empty());
  // This wait and the next one add up to 3.05 s, so together they bracket the 3 s delay and leave
  // a little room for frame steps.
  world().advance(2.9);
  EXPECT_TRUE(gangsters().empty()) << "placed before the 3 s delay";

  // The capture starts after the first wait, so the line it finds must come from the placement and
  // not from the announcement.
  engine::testing::LogCapture log;
  world().advance(0.15);
  auto wave = gangsters();
  // The size is read after the placement, because announcing a wave leaves the previous size in
  // place.
  int size = GangsterManagerS::gCountOneWave_DefaultMode;
  EXPECT_TRUE(size == 4 || size == 5) << size;
  ASSERT_EQ(static_cast<int>(wave.size()), size);
  EXPECT_TRUE(log.contains(engine::log::Level::Info, "GangstersPoint1"));
  std::set<int> used;
  for (GangsterS* g : wave) {
    int index = pointIndexOf(*this, g);
    EXPECT_GE(index, 0) << "a gangster away from every free point";
    // A set alone would accept a single -1 as one more distinct point, so the index is checked
    // before the count of distinct points is compared.
    used.insert(index);
    EXPECT_EQ(g->gState, GangsterStateS::Idle);
  }
  EXPECT_EQ(used.size(), wave.size()) << "two gangsters on one point";
}

TEST_F(GangsterManagerSTest, TheModeDispatchStartsTheSniperMission) {
  GameR::modeManager->curMode = GameMode::SniperMode;
  GangsterManagerS::curSelectLevel = 1;
  GameR::modeManager->CreateModeRoles();
  EXPECT_EQ(manager->curWave, 1);
  world().advance(3.05);
  // Level 1 has a quota of 3, and its first wave holds all three.
  EXPECT_EQ(gangsters().size(), 3u);
}

TEST_F(GangsterManagerSTest, AWaveNeverAsksForMorePointsThanTheGroupHas) {
  // Only the group object and one child are left.
  for (size_t i = 2; i < freePoints.size(); ++i) world().destroy(freePoints[i]);
  // The fixture's list is cut as well, because pointIndexOf walks it and would otherwise reach
  // destroyed objects.
  freePoints.resize(2);
  world().stepFrames(1);
  startLevel(11);
  auto wave = gangsters();
  // Level 11 draws a wave of 4 or 5, so two gangsters show that the wave was cut to the points
  // left. The group object itself serves as one of them.
  ASSERT_EQ(wave.size(), 2u);
  EXPECT_NE(pointIndexOf(*this, wave[0]), pointIndexOf(*this, wave[1]));
}

TEST_F(GangsterManagerSTest, ALevelWithoutItsPointGroupGetsNoGangsters) {
  world().destroy(freeGroup);
  world().stepFrames(1);
  engine::testing::LogCapture log;
  startLevel(1);
  EXPECT_TRUE(gangsters().empty());
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(GangsterManagerSTest, TheMissionStartSetsQuotaTimerAndCounters) {
  struct Case {
    int level, quota;
  };
  // The quota is the level plus 2, up to 500: level 497 gives 499, level 498 just reaches the cap,
  // and level 2000 stays on it.
  for (auto [level, quota] :
       {Case{1, 3}, Case{10, 12}, Case{497, 499}, Case{498, 500}, Case{2000, 500}}) {
    // Every counter gets a value other than its start value, so a reset that is left out shows up.
    // This is repeated for each level, because the previous pass has already cleared them.
    GangsterManagerS::gCountKilled_DefaultMode = 7;
    GangsterManagerS::headshots = 2;
    GangsterS::crossFireState = CrossFireState::CrossFire;
    PlayerRManager::player->shootCount = 40;
    PlayerRManager::player->shoothited = 30;
    manager->curWave = 4;
    GangsterManagerS::curSelectLevel = level;
    manager->makeGangsters();
    EXPECT_EQ(GangsterManagerS::gCountOneLevel_DefaultMode, quota) << "level " << level;
    EXPECT_EQ(GangsterManagerS::timeLimit,
              static_cast<float>(NumericalBreakBombModeManager::getTimeLimit(level)));
    // No frame runs between the start and this check, so the two times can be compared exactly.
    EXPECT_EQ(GangsterManagerS::playTime, engine::Time::time());
    EXPECT_EQ(GangsterManagerS::gCountKilled_DefaultMode, 0);
    EXPECT_EQ(GangsterManagerS::headshots, 0);
    EXPECT_EQ(GangsterS::crossFireState, CrossFireState::NO_CrossFire);
    EXPECT_EQ(PlayerRManager::player->shootCount, 0);
    EXPECT_EQ(PlayerRManager::player->shoothited, 0);
    EXPECT_EQ(manager->curWave, 1) << "the first wave is announced at once";
    // Cancels the placement that this case has just scheduled, so no wave of one level is still
    // pending when the next level starts.
    world().timedCalls().cancel(*manager);
  }
}

TEST_F(GangsterManagerSTest, TheFirstWaveOfLevelOneHasThreeAndTheLastWaveIsCutToWhatIsMissing) {
  startLevel(1);
  EXPECT_EQ(gangsters().size(), 3u);

  // Quota 13 with 11 killed: a wave of 4 or 5 places 2.
  GangsterManagerS::curSelectLevel = 11;
  manager->makeGangsters();
  // The kill count is set after the mission start, which clears it, and before the placement,
  // which uses it. With 13 - 11 = 2 gangsters missing, the wave is cut to 2.
  GangsterManagerS::gCountKilled_DefaultMode = 11;
  world().advance(3.05);
  EXPECT_EQ(gangsters().size(), 2u);
}

TEST_F(GangsterManagerSTest, TheFightingQuotaIsDrawnAgainstThePreviousWavesSize) {
  // Since the start of the game no wave had a size: the bound is 0 and the quota 0.
  GangsterManagerS::curSelectLevel = 40;
  GangsterManagerS::gCountOneWave_DefaultMode = 0;
  // Calling this repeatedly without advancing the clock announces waves but places none, so the
  // size set above remains the bound of every draw.
  for (int i = 0; i < 20; ++i) {
    manager->makeGangstersWaveDefaultMode();
    EXPECT_EQ(GangsterS::fightingGCount, 0);
  }
  // Level 40 after a wave of 5: drawn from [1, 5].
  GangsterManagerS::gCountOneWave_DefaultMode = 5;
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    manager->makeGangstersWaveDefaultMode();
    seen.insert(GangsterS::fightingGCount);
  }
  // The set is ordered, so its first element is the smallest draw and its last the largest. The
  // upper end is checked as a limit, since 5 itself need not turn up.
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_LE(*seen.rbegin(), 5);
  EXPECT_GE(seen.size(), 3u);
}

TEST_F(GangsterManagerSTest, KillingTheLastGangsterOfAWaveAnnouncesTheNextOrWins) {
  startLevel(11); // quota 13
  auto wave = gangsters();
  ASSERT_GE(wave.size(), 4u);
  // Writing i + 1 < size leaves out the last gangster without subtracting from an unsigned size.
  for (size_t i = 0; i + 1 < wave.size(); ++i) kill(wave[i]);
  EXPECT_EQ(manager->curWave, 1) << "a kill while others live only counts";
  kill(wave.back());
  // The next wave is counted within the last kill itself, before any time passes; only its
  // placement waits.
  EXPECT_EQ(manager->curWave, 2);
  int killed = GangsterManagerS::gCountKilled_DefaultMode;
  EXPECT_EQ(killed, static_cast<int>(wave.size()));
  // The bodies lie until the next wave is placed.
  world().advance(2.9);
  EXPECT_EQ(world().findAllWithTag("GangstersDeath").size(), wave.size());
  EXPECT_TRUE(gangsters().empty());
  world().advance(0.15);
  EXPECT_TRUE(world().findAllWithTag("GangstersDeath").empty());
  auto second = gangsters();
  // The wave is limited by what the quota still lacks. After a first wave of 5, 13 - 5 = 8 remain,
  // so a draw of 4 or 5 is placed whole.
  EXPECT_EQ(static_cast<int>(second.size()),
            std::min(GangsterManagerS::gCountOneWave_DefaultMode, 13 - killed));
  for (GangsterS* g : second) kill(g);
  if (GangsterManagerS::gCountKilled_DefaultMode < 13) {
    EXPECT_EQ(manager->curWave, 3);
    EXPECT_FALSE(GameR::gameManager->bGameOver);
  } else {
    EXPECT_TRUE(GameR::gameManager->bGameOver);
    EXPECT_TRUE(GameR::gameManager->bWin);
  }
}

TEST_F(GangsterManagerSTest, TheQuotaReachedByTheLastDeathWinsTheMission) {
  OverUI* over = world().createObject("Result")->add<OverUI>();
  // Whether the mission ended is asked of the class and not of one object, so it is rearmed before
  // play begins.
  OverUI::rearm();
  startLevel(1);
  auto wave = gangsters();
  ASSERT_EQ(wave.size(), 3u);
  // At level 1 a single head hit is enough to kill, so three hits give three kills and three
  // headshots.
  hit(wave[0], true);
  hit(wave[1], true);
  EXPECT_FALSE(GameR::gameManager->bGameOver);
  hit(wave[2], true);
  EXPECT_TRUE(GameR::gameManager->bGameOver);
  EXPECT_TRUE(GameR::gameManager->bWin);
  EXPECT_TRUE(OverUI::missionEnded());
  EXPECT_EQ(over->reason, 0);
  EXPECT_EQ(manager->curWave, 1) << "no wave after the win";
  EXPECT_EQ(GangsterManagerS::gCountKilled_DefaultMode, 3);
  EXPECT_EQ(GangsterManagerS::headshots, 3);
  // Nothing is placed later either.
  world().advance(4);
  EXPECT_TRUE(gangsters().empty());
}

// --- medical packs ---

class MedicalPackTest : public SniperTest {
public:
  // Steps 10 s at a time until a draw makes a pack due; false when none did in 40 draws.
  bool waitForDuePack() {
    // Each step is slightly longer than the 10 s between draws. The loop stops at the first
    // success, because a due pack stays due until a frame uses or drops it.
    for (int i = 0; i < 40 && !manager->bMakeMedical; ++i) world().advance(10.1);
    return manager->bMakeMedical;
  }
  size_t packs() const { return engine::World::get().findAllWithTag("Medical").size(); }
};

TEST_F(MedicalPackTest, ADuePackWaitsForAWoundedPlayerAndLiesOnTheMedicalPoint) {
  // Full health keeps the pack from being placed during the wait, so the due flag can be observed.
  PlayerRManager::player->blood = 100;
  ASSERT_TRUE(waitForDuePack());
  world().advance(1);
  EXPECT_EQ(packs(), 0u) << "placed while the player is unhurt";
  EXPECT_TRUE(manager->bMakeMedical);

  PlayerRManager::player->blood = 70;
  world().stepFrames(1);
  ASSERT_EQ(packs(), 1u);
  EXPECT_FALSE(manager->bMakeMedical);
  glm::vec3 at = world().findWithTag("Medical")->transform().position();
  EXPECT_LT(glm::length(at - medicalPoint->transform().position()), 1e-4f);

  // Another due pack while one lies there is dropped.
  PlayerRManager::player->blood = 100;
  ASSERT_TRUE(waitForDuePack());
  // The same wound that placed the first pack now meets an existing one: the flag is cleared but
  // the number of packs stays at 1.
  PlayerRManager::player->blood = 50;
  world().stepFrames(1);
  EXPECT_EQ(packs(), 1u);
  EXPECT_FALSE(manager->bMakeMedical);
}

TEST_F(MedicalPackTest, NoPackForADeadPlayerAndNoDrawOutsidePlay) {
  // Zero health is below full health too, but it must not count as wounded. The flag therefore
  // stays set instead of being used up.
  PlayerRManager::player->blood = 0;
  ASSERT_TRUE(waitForDuePack());
  world().advance(1);
  EXPECT_EQ(packs(), 0u);
  EXPECT_TRUE(manager->bMakeMedical);

  // A paused game makes no draw; the first frame of play restarts the 10 s.
  manager->bMakeMedical = false;
  GameR::gameState = GameState::PAUSE;
  float before = manager->makeMedicalTime;
  // The pause covers six draw periods, so a timer that still ran would have moved makeMedicalTime.
  world().advance(60);
  EXPECT_EQ(manager->makeMedicalTime, before);
  GameR::gameState = GameState::GAMEPLAY;
  world().stepFrames(1);
  EXPECT_NEAR(manager->makeMedicalTime, engine::Time::time(), 1e-4f);
}

} // namespace
} // namespace sniper_testing
