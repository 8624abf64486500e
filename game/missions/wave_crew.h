#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/missions/wave_score.h"

namespace engine {
class GameObject;
}

// What the managers that run wave_plan's waves of terrorists hold alike: the mission counters,
// the wave number and the current wave with its points and state quotas. Main thread only.
template <class M> class WaveCrew : public engine::Component, public WaveScore<M> {
public:
  // The gangsters of the current wave.
  std::vector<engine::Ref<engine::GameObject>> gangstersList;
  // Spawn points of the current wave.
  std::vector<engine::Ref<engine::GameObject>> gPoints;
  int gCountOneWave = 0;
  int fightingGCount = 0;
  int randomWalkGCount = 0;
  int hideGCount = 0;

  static inline int curWave{};

  static void resetStatics() {
    WaveScore<M>::resetStatics();
    curWave = 0;
  }
};
