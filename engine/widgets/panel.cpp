/*
 * Tests screen points against a panel's clip region in local units and registers the panel's
 * fields.
 */
#include "engine/widgets/panel.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/widgets/widget.h"

namespace engine {

bool Panel::clipContains(glm::vec2 screenPoint) const {
  if (clipping == PanelClipping::None || !gameObject()) return true;
  glm::vec2 p = m_placement.toLocal(*gameObject(), screenPoint);
  glm::vec2 c = glm::vec2(clipRange.x, clipRange.y) + clipOffset;
  // Edges count as inside: with range (0, 0, 800, 480) and offset (100, 0), local x from -300 to
  // 500 passes.
  return std::abs(p.x - c.x) <= clipRange.z * 0.5f && std::abs(p.y - c.y) <= clipRange.w * 0.5f;
}

struct PanelFields {
  static float Panel::*alpha() { return &Panel::m_alpha; }
};

void Panel::describe(ClassBuilder<Panel>& b) {
  b.field("depth", &Panel::depth)
      .field("clipping", &Panel::clipping)
      .field("clipRange", &Panel::clipRange)
      .field("clipOffset", &Panel::clipOffset)
      .field("alpha", PanelFields::alpha());
}

} // namespace engine
