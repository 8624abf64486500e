#pragma once

#include <glm/glm.hpp>

namespace engine {
class RectTransform;
}

// Writes a rectangle into an element's corner offsets. Stateless.
class ChangeRect {
public:
  // `rect` is x, y of the lower-left corner, width, height; the corners become the element's
  // offsets from its anchors. `flag` changes nothing.
  static void SetRect(engine::RectTransform& t, glm::vec4 rect, bool flag = false);
};
