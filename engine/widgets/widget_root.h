#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

// The top of a toolkit screen: maps its subtree's units to screen pixels. By default one unit is
// one pixel of the 800x480 reference screen, stretched to the real screen size (x by width/800,
// y by height/480, so a non-uniform screen stretches the layout); with `pixelPerfect` one unit
// is one screen pixel. The origin is the screen centre in both modes. The root's own placement
// is ignored: it stands for the screen. Widgets without a root above them are laid out as if
// under a default one.
class WidgetRoot : public Component {
public:
  static constexpr float kReferenceWidth = 800.0f;
  static constexpr float kReferenceHeight = 480.0f;

  bool pixelPerfect = false;

  // Root units to screen pixels (origin bottom-left).
  glm::mat4 screenMatrix() const;
  static glm::mat4 defaultScreenMatrix();

  static void describe(ClassBuilder<WidgetRoot>& b);
};

} // namespace engine
