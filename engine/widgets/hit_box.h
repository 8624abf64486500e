#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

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

  static void describe(ClassBuilder<HitBox>& b);
};

} // namespace engine
