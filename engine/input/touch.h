#pragma once

#include <glm/glm.hpp>

namespace engine {

// Ended and Canceled are seen for exactly one frame; a touch starts with Began and a zero delta.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as seen in this frame. Positions are pixels with the origin at the
// bottom left; the delta is the movement since the previous frame.
struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

// The mouse's left button reaches the pointer layers as a pointer of this id; it never shows up
// among the touches.
constexpr int kMousePointerId = -1;

} // namespace engine
