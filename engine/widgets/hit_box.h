#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/widgets/screen_placement.h"

namespace engine {

class Widget;

// Makes its object touchable by the toolkit. The area is the object's Widget rectangle unless
// `size` is set (non-zero), in which case it is a box of that size around `center`, in the
// object's local units. A disabled hit box is not touchable. Main thread only.
class HitBox : public Component {
public:
  glm::vec2 size{0.0f};
  glm::vec2 center{0.0f};

  // x, y of the lower-left corner, width, height, in local units.
  glm::vec4 localRect() const;
  bool contains(glm::vec2 screenPoint) const;
  // Axis-aligned screen-pixel bounds of the area, kept until the area or the placement changes.
  glm::vec4 screenBounds() const;

  static void describe(ClassBuilder<HitBox>& b);

private:
  mutable ScreenPlacement m_placement;
  mutable uint64_t m_widgetStructure = ~uint64_t{0};
  mutable const Widget* m_widget = nullptr; // on the same object, found again on a new structure
  mutable uint64_t m_boundsRevision = ~uint64_t{0};
  mutable glm::vec4 m_boundsLocal{0.0f};
  mutable glm::vec4 m_bounds{0.0f};
};

} // namespace engine
