#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace decoration {

// A generator of the decoration's own, seeded from where the object stands: decoration must
// not draw from the shared random source, whose sequence the missions' outcomes depend on.
inline engine::Random randomFor(const engine::GameObject& object) {
  glm::vec3 p = object.transform().position();
  uint32_t seed = 2166136261u;
  for (float v : {p.x, p.y, p.z}) {
    seed ^= static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 100.0f)));
    seed *= 16777619u;
  }
  return engine::Random(seed);
}

} // namespace decoration
