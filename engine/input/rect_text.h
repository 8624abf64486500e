#pragma once

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/text.h"

namespace engine {

// A screen rectangle (x, y, width, height) as the UI dumps print it, to a tenth of a pixel.
inline std::string rectText(glm::vec4 r) {
  auto f = [](float v) { return text::formatFloat(std::round(v * 10) / 10); };
  return "(" + f(r.x) + ", " + f(r.y) + ", " + f(r.z) + " x " + f(r.w) + ")";
}

} // namespace engine
