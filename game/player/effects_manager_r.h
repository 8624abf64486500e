#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {
class Transform;
}

// The map scene's spawner of shot effects, on the object tagged "Games" and reached through
// GamePlayR::effectsManager. Its templates come from the scene's GameResR. Wall and blood
// effects are spawned at most once per 0.2 s per kind, so automatic fire stays cheap; a
// zombie's death explosion has no limit. Every effect faces the way the main camera looks.
// Main thread only.
class EffectsManagerR : public engine::Component {
public:
  // Shortest gap between two effects of one kind, in seconds.
  static constexpr float kMinGap = 0.2f;

  // Game time of the last wall effect, 0 at first.
  float preHitWallEffect = 0;
  // Game time of the last blood effect, 0 at first.
  float prebloodOutEffect = 0;

  // Dust where a shot struck the scene. True when an effect was created.
  bool PlayHitWallEffect(glm::vec3 point);
  // Blood where a shot struck an opponent: green in the zombie mode, red otherwise. True when
  // an effect was created.
  bool PlayBloodOutEffect(glm::vec3 point);
  // A dying zombie's burst.
  void PlayZombieDieExplosion(glm::vec3 point);
  // Moves the scene's fire particle system to the transform and plays it.
  void PlayFireEffect(const engine::Transform& where);

  static void describe(engine::ClassBuilder<EffectsManagerR>& c);
};
