#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

class RectTransform;

// Something the engine UI layer shows on a RectTransform: a colour and whether it takes touches
// (`raycastTarget`). Showing and hiding is the component's enabled flag (or the object's active
// flag). Touches that hit it go to the nearest handler on the object or above (a button, toggle,
// slider or event trigger), and are taken even when there is none. Main thread only.
class UiGraphic : public Component {
public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;

  glm::vec4 getColor() const { return color; }
  void setColor(glm::vec4 c) { color = c; }
  RectTransform* rectTransform() const;
  // Enabled, on an active object, on an enabled canvas (or none).
  bool isShown() const;

  static void describe(ClassBuilder<UiGraphic>& b);
};

} // namespace engine
