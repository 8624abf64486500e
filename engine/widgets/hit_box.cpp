/*
 * Answers where an object can be touched: localRect picks the area, and the other queries map it
 * through the cached placement. Cached results are stored with the version or revision they came
 * from and renewed when it differs.
 */
#include "engine/widgets/hit_box.h"

#include "engine/scene/world.h"
#include "engine/widgets/widget.h"

namespace engine {

glm::vec4 HitBox::localRect() const {
  // Both sides must be positive: a size of (50, 0) falls back to the widget.
  if (size.x > 0 && size.y > 0)
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
  if (!gameObject()) return {0, 0, 0, 0};
  const uint64_t structure = World::get().lookups().structureVersion();
  if (structure != m_widgetStructure) {
    m_widgetStructure = structure;
    m_widget = gameObject()->get<Widget>();
  }
  return m_widget ? m_widget->localRect() : glm::vec4(0, 0, 0, 0);
}

bool HitBox::contains(glm::vec2 screenPoint) const {
  if (!gameObject()) return false;
  glm::vec4 r = localRect();
  // The edges below are inclusive, so an empty rectangle would otherwise still contain its corner.
  if (r.z <= 0 || r.w <= 0) return false;
  glm::vec2 p = m_placement.toLocal(*gameObject(), screenPoint);
  return p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w;
}

glm::vec4 HitBox::screenBounds() const {
  if (!gameObject()) return {0, 0, 0, 0};
  const glm::vec4 r = localRect();
  // Comes before the revision is read, because this call is what advances it.
  const glm::mat4& m = m_placement.matrix(*gameObject());
  if (m_boundsRevision != m_placement.revision() || r != m_boundsLocal) {
    m_boundsRevision = m_placement.revision();
    m_boundsLocal = r;
    m_bounds = Widget::boundsOf(m, r);
  }
  return m_bounds;
}

void HitBox::describe(ClassBuilder<HitBox>& b) {
  b.field("size", &HitBox::size).field("center", &HitBox::center);
}

} // namespace engine
