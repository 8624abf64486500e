/*
 * Binds a line's authored fields to its members and keeps indexed access to its points inside the
 * current count.
 */
#include "engine/render/line_renderer.h"

#include "engine/scene/world.h"

namespace engine {

namespace {
// 65536 points, applied by `setPositionCount` only; `setPositions` stores its list as given.
constexpr int kMaxPositions = 1 << 16;
} // namespace

void LineRenderer::describe(ClassBuilder<LineRenderer>& c) {
  c.field("positions", &LineRenderer::m_positions)
      .field("startWidth", &LineRenderer::m_startWidth)
      .field("endWidth", &LineRenderer::m_endWidth)
      .field("startColor", &LineRenderer::m_startColor)
      .field("endColor", &LineRenderer::m_endColor)
      .field("useWorldSpace", &LineRenderer::m_useWorldSpace);
}

void LineRenderer::setPositionCount(int count) {
  // A count of -3 gives 0 points and 70000 gives 65536; shrinking drops the tail for good.
  m_positions.resize(
      static_cast<size_t>(count < 0 ? 0 : (count > kMaxPositions ? kMaxPositions : count)),
      glm::vec3(0.0f));
}

void LineRenderer::setPosition(int index, glm::vec3 p) {
  if (index >= 0 && index < positionCount()) m_positions[index] = p;
}

glm::vec3 LineRenderer::position(int index) const {
  return index >= 0 && index < positionCount() ? m_positions[index] : glm::vec3(0.0f);
}

} // namespace engine
