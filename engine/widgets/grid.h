#pragma once

#include "engine/scene/component.h"

namespace engine {

enum class GridArrangement { Horizontal, Vertical };

// Lays its children out in cells, in sibling order, starting at the object's origin: rows go
// down (-y), columns right (+x). Horizontal fills a row of `maxPerLine` cells (0: no limit)
// before the next; Vertical fills columns. Hidden children take no cell unless `hideInactive`
// is off. Lays out when first updated and whenever `repositionNow` is set. Main thread only.
class Grid : public Component {
public:
  float cellWidth = 200.0f;
  float cellHeight = 200.0f;
  GridArrangement arrangement = GridArrangement::Horizontal;
  int maxPerLine = 0;
  bool hideInactive = true;
  bool repositionNow = false;

  void reposition();

  void start() override;
  void update() override;
  static void describe(ClassBuilder<Grid>& b);
};

} // namespace engine
