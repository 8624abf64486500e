/*
 * Places child rectangles in a grid by rewriting their anchors, size and position at each layout,
 * so values set on them elsewhere do not last.
 */
#include "engine/ui/ui_grid_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void UiGridLayout::layout() {
  auto* own = gameObject()->get<RectTransform>();
  int perRow = columns;
  if (perRow <= 0) {
    float w = own ? own->size().x : 0;
    float step = cellSize.x + spacing.x;
    // The last cell needs no spacing after it, so one spacing is added to the width: 320 with
    // cells of 100 and spacing 10 gives 330 / 110 = 3.
    perRow = step > 0 ? std::max(1, static_cast<int>(std::floor((w + spacing.x) / step))) : 1;
  }
  int i = 0;
  for (GameObject* c : gameObject()->children()) {
    if (c->isDestroyed() || !c->activeSelf()) continue;
    auto* rt = c->get<RectTransform>();
    if (!rt) continue;
    int col = i % perRow, row = i / perRow;
    rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
    rt->sizeDelta = cellSize;
    // Position is that of the pivot, and y falls downwards: cell 4 of 3 per row, with size 100,
    // spacing 10 and pivot 0.5, lands at (160, -160).
    rt->anchoredPosition = {col * (cellSize.x + spacing.x) + cellSize.x * rt->pivot.x,
                            -(row * (cellSize.y + spacing.y)) - cellSize.y * (1 - rt->pivot.y)};
    ++i;
  }
}

void UiGridLayout::describe(ClassBuilder<UiGridLayout>& b) {
  b.field("cellSize", &UiGridLayout::cellSize)
      .field("spacing", &UiGridLayout::spacing)
      .field("columns", &UiGridLayout::columns);
}

} // namespace engine
