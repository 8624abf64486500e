#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

// Lays the active children's rectangles out in cells of `cellSize` with `spacing` between them,
// from the top left of its own rectangle, left to right then downwards. `columns` limits a row
// (0: as many as the width holds, at least one). Lays out at every frame update and before the
// UI layer hit-tests. Main thread only.
class UiGridLayout : public Component {
public:
  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f};
  int columns = 0;

  void layout();
  void update() override { layout(); }

  static void describe(ClassBuilder<UiGridLayout>& b);
};

} // namespace engine
