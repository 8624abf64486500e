/*
 * Forwards to the clock of the world and narrows its times to float for component code; nothing is
 * stored here. A float is coarse at large values: near 100000 seconds its steps are 1/128 s, so
 * small differences between two such times get lost.
 */
#pragma once

#include "engine/scene/world.h"

// The game clock as components read it.
namespace engine::Time {

inline const Clock& clock() {
  return World::get().clock();
}
inline float time() {
  return static_cast<float>(clock().time());
}
inline float deltaTime() {
  return static_cast<float>(clock().deltaTime());
}
inline float smoothDeltaTime() {
  return static_cast<float>(clock().smoothDeltaTime());
}
inline float unscaledDeltaTime() {
  return static_cast<float>(clock().unscaledDeltaTime());
}
inline float unscaledTime() {
  return static_cast<float>(clock().unscaledTime());
}
inline float realtimeSinceStartup() {
  return static_cast<float>(clock().realtimeSinceStartup());
}
inline float timeSinceLevelLoad() {
  return static_cast<float>(clock().timeSinceLevelLoad());
}
inline float fixedDeltaTime() {
  return static_cast<float>(clock().fixedDeltaTime());
}
inline int64_t frameCount() {
  return clock().frameCount();
}
inline float timeScale() {
  return static_cast<float>(clock().timeScale());
}
// Goes through World::get() because clock() above gives read-only access.
inline void setTimeScale(float scale) {
  World::get().clock().setTimeScale(scale);
}

} // namespace engine::Time
