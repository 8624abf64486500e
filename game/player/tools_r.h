#pragma once

#include <glm/glm.hpp>

// Helpers of the character-controller rig.
class ToolsR {
public:
  // The distance in the horizontal plane; the heights are ignored.
  static float Distance2Pos(glm::vec3 p1, glm::vec3 p2);
};
