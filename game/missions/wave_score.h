#pragma once

// The mission counters every wave manager keeps as statics, one set per manager type M (the
// parameter keeps each manager's counters apart). A manager derives from it, so the counters
// keep the manager's own names (GangsterQModeManager::killedCount), and the manager's
// resetStatics starts with this one's. Main thread only.
template <class M> class WaveScore {
public:
  // Skill of the opponents, 0..100: the cap of the state quotas.
  static inline int ai{};
  static inline int headshots{};
  static inline int killedCount{};
  // Engine time at the mission start.
  static inline float playTime{};

  static void resetStatics() {
    ai = 1;
    headshots = 0;
    killedCount = 0;
    playTime = 0;
  }
};
