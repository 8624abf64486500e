/*
 * Places children by a running index over those that count. The layout runs once at start, then in
 * any update that finds repositionNow set.
 */
#include "engine/widgets/grid.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

void Grid::reposition() {
  repositionNow = false;
  int i = 0;
  for (GameObject* c : gameObject()->children()) {
    // Skipped children do not advance the index, so they leave no gap.
    if (c->isDestroyed() || (hideInactive && !c->activeSelf())) continue;
    int line = maxPerLine > 0 ? i / maxPerLine : 0;
    int along = maxPerLine > 0 ? i % maxPerLine : i;
    int col = arrangement == GridArrangement::Horizontal ? along : line;
    int row = arrangement == GridArrangement::Horizontal ? line : along;
    glm::vec3 p = c->transform().localPosition();
    // Keeps z, so a layout does not disturb the children's depth.
    c->transform().setLocalPosition({cellWidth * col, -cellHeight * row, p.z});
    ++i;
  }
}

void Grid::start() {
  reposition();
}

void Grid::update() {
  if (repositionNow) reposition();
}

void Grid::describe(ClassBuilder<Grid>& b) {
  b.field("cellWidth", &Grid::cellWidth)
      .field("cellHeight", &Grid::cellHeight)
      .field("arrangement", &Grid::arrangement)
      .field("maxPerLine", &Grid::maxPerLine)
      .field("hideInactive", &Grid::hideInactive)
      .field("repositionNow", &Grid::repositionNow)
      .method("Reposition", &Grid::reposition);
}

} // namespace engine
