/*
 * Caches an object's screen matrix and the inverse made from it. A query first renews the root if
 * the structure or the object changed, then compares a few cheap inputs to decide whether to build
 * the matrix again. Each rebuild raises the revision, which tells the inverse that it is out of
 * date.
 */
#include "engine/widgets/screen_placement.h"

#include <cmath>

#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/widget.h"
#include "engine/widgets/widget_root.h"

namespace engine {

const glm::mat4& ScreenPlacement::matrix(const GameObject& object) {
  const uint64_t structure = World::get().lookups().structureVersion();
  if (structure != m_structure || &object != m_object) {
    m_structure = structure;
    m_object = &object;
    m_rootObject = nullptr;
    m_root = nullptr;
    // The search starts at the object itself. When no root is found both pointers stay null, and
    // the sum below runs to the top of the hierarchy.
    for (const GameObject* o = &object; o; o = o->parent())
      if (auto* root = o->get<WidgetRoot>()) {
        m_rootObject = o;
        m_root = root;
        break;
      }
    // Forces a rebuild even if the new chain's change counts happen to add up to the old sum.
    m_screenWidth = -1; // worked out below
  }
  uint64_t moves = 0;
  for (const GameObject* o = &object; o != m_rootObject; o = o->parent())
    moves += o->transform().changeCount();
  const int width = Screen::width(), height = Screen::height();
  const bool pixelPerfect = m_root && m_root->pixelPerfect;
  if (moves != m_moves || width != m_screenWidth || height != m_screenHeight ||
      pixelPerfect != m_pixelPerfect) {
    m_moves = moves;
    m_screenWidth = width;
    m_screenHeight = height;
    m_pixelPerfect = pixelPerfect;
    m_matrix = Widget::screenMatrix(object);
    ++m_revision;
  }
  return m_matrix;
}

glm::vec2 ScreenPlacement::toLocal(const GameObject& object, glm::vec2 screenPoint) {
  const glm::mat4& m = matrix(object);
  if (m_inverseRevision != m_revision) {
    m_inverseRevision = m_revision;
    // The widget plane is z = 0; drop z so a zero z scale cannot make the matrix singular.
    glm::mat3 plane(glm::vec3(m[0].x, m[0].y, 0), glm::vec3(m[1].x, m[1].y, 0),
                    glm::vec3(m[3].x, m[3].y, 1));
    m_singular = std::abs(glm::determinant(plane)) < 1e-12f;
    if (!m_singular) m_inverse = glm::inverse(plane);
  }
  // A flattened object has no local point to give; this one is far outside any ordinary rectangle,
  // so hit and clip tests fail.
  if (m_singular) return glm::vec2(1e30f);
  glm::vec3 p = m_inverse * glm::vec3(screenPoint, 1.0f);
  return {p.x, p.y};
}

} // namespace engine
