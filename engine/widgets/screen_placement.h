#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

class GameObject;
class WidgetRoot;

// An object's local units to screen pixels (Widget::screenMatrix), kept between calls by the
// component that asks for it every look (a hit box, a widget, a panel). The nearest WidgetRoot
// above is found again only when the world's structure version moves; the matrix is multiplied
// again only when a transform between the object and that root moved (their change counts,
// which only grow, add up to another sum), the screen was resized or the root's mode changed.
// A check costs one pass over the parent links, with no component lookup. Main thread only.
class ScreenPlacement {
public:
  const glm::mat4& matrix(const GameObject& object);
  // Moves each time the matrix is worked out again, for what is kept from it (bounds).
  uint64_t revision() const { return m_revision; }
  // A screen point in the object's local units, as Widget::toLocal answers.
  glm::vec2 toLocal(const GameObject& object, glm::vec2 screenPoint);

private:
  uint64_t m_structure = ~uint64_t{0};
  const GameObject* m_object = nullptr;
  const GameObject* m_rootObject = nullptr;
  const WidgetRoot* m_root = nullptr;
  uint64_t m_moves = 0;
  int m_screenWidth = -1;
  int m_screenHeight = -1;
  bool m_pixelPerfect = false;
  uint64_t m_revision = 0;
  glm::mat4 m_matrix{1.0f};
  uint64_t m_inverseRevision = ~uint64_t{0};
  bool m_singular = false;
  glm::mat3 m_inverse{1.0f};
};

} // namespace engine
