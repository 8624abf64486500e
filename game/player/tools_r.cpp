/*
 * Measures ground-plane distance: (0, 5, 0) to (3, 9, 4) gives 5.
 */
#include "game/player/tools_r.h"

#include <cmath>

float ToolsR::Distance2Pos(glm::vec3 p1, glm::vec3 p2) {
  float dx = p1.x - p2.x;
  float dz = p1.z - p2.z;
  return std::sqrt(dx * dx + dz * dz);
}
