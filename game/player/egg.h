#pragma once

#include <glm/glm.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

// The zombie mode's decoy: while one lies in the map the zombies go for it. It spins about the
// vertical while lying on its side and removes itself when its life runs out. Only one decoy
// is followed at a time: `eggTran` names the last one that started. Main thread only.
class Egg : public engine::Component {
public:
  // The life of a decoy that exists before the HUD's first throw.
  static constexpr float kFirstLiveTime = 20;

  // A decoy lies in the map.
  static bool bHasEgg;
  // The live decoy's object (read its transform); empty once that object is gone.
  static engine::Ref<engine::GameObject> eggTran;
  // Life of a decoy in seconds, read every frame; the HUD sets 10 when it throws one.
  static float liveTime;
  // No decoy in the map, and the first decoy's life.
  static void resetStatics();

  // Euler angles it is held at.
  glm::vec3 vec3{0.0f};
  // Game time of its first update.
  float eggStartTime = 0;

  void start() override;
  void lateUpdate() override;
  void onDestroy() override;
  static void describe(engine::ClassBuilder<Egg>& c);
};
