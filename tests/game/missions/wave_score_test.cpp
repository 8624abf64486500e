/*
 * Checks that four wave managers keep separate static counters and that each reset restores its
 * own. Templates turn each manager class into a Manager record of functions that read, spoil and
 * reset it, so one loop can treat unrelated classes alike. The loop spoils one manager at a time
 * and looks at all the others before resetting it.
 */
#include "game/missions/wave_score.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "game/missions/break_bomb_mode_manager.h"
#include "game/missions/elite_q_mode_manager.h"
#include "game/missions/gangster_q_mode_manager.h"
#include "game/missions/hostage_rescue_mode_manager.h"

namespace {

struct Counters {
  int ai, headshots, killedCount;
  float playTime;
  // -1 for a manager whose wave number is not a counter.
  int curWave;
  // Compares all five fields, and also supplies the != that ASSERT_NE needs.
  bool operator==(const Counters&) const = default;
};

struct Manager {
  const char* name;
  Counters initial;
  std::function<Counters()> read;
  std::function<void()> spoil;
  std::function<void()> reset;
};

template <class M> Counters countersOf(int curWave) {
  return {M::ai, M::headshots, M::killedCount, M::playTime, curWave};
}

// Each value differs from its initial one (ai starts at 1, the rest at 0), so a counter left out
// of a reset shows up.
template <class M> void spoilCounters() {
  M::ai = 60;
  M::headshots = 4;
  M::killedCount = 9;
  M::playTime = 12.5f;
}

// The lambdas capture nothing, since the counters are static members reached through M. The wave
// number is handled here because the elite manager's record has none to compare and passes -1
// instead.
template <class M> Manager crewManager(const char* name) {
  return {name, Counters{1, 0, 0, 0.0f, 0}, [] { return countersOf<M>(M::curWave); },
          [] {
            spoilCounters<M>();
            M::curWave = 3;
          },
          [] { M::resetStatics(); }};
}

// Each manager keeps counters of its own: spoiling one manager's leaves the others' as they
// were, and that manager's reset brings every one of its counters back.
TEST(WaveScoreTest, EachManagerKeepsAndResetsCountersOfItsOwn) {
  const std::vector<Manager> managers = {
      crewManager<GangsterQModeManager>("GangsterQModeManager"),
      crewManager<BreakBombModeManager>("BreakBombModeManager"),
      crewManager<HostageRescueModeManager>("HostageRescueModeManager"),
      {"EliteQModeManager", Counters{1, 0, 0, 0.0f, -1},
       [] { return countersOf<EliteQModeManager>(-1); }, [] { spoilCounters<EliteQModeManager>(); },
       [] { EliteQModeManager::resetStatics(); }},
  };
  for (const Manager& spoilt : managers) {
    SCOPED_TRACE(spoilt.name);
    // Starts each round from known values, whatever earlier rounds or other tests left in the
    // statics.
    for (const Manager& m : managers) m.reset();
    spoilt.spoil();
    ASSERT_NE(spoilt.read(), spoilt.initial);
    for (const Manager& other : managers) {
      // Comparing addresses works because both loops refer to elements of the same vector.
      if (&other == &spoilt) continue;
      EXPECT_EQ(other.read(), other.initial) << other.name;
    }
    spoilt.reset();
    EXPECT_EQ(spoilt.read(), spoilt.initial);
  }
}

} // namespace
