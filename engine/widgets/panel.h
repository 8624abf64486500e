#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/widgets/screen_placement.h"

namespace engine {

enum class PanelClipping { None, Clip };

// A group of widgets with a shared alpha and depth and, when clipping, a visible region: widgets
// of the panel outside it are not drawn and cannot be touched. The clip range (centre x, centre
// y, width, height) and the clip offset are in the panel object's local units; the region's
// centre is the range's centre plus the offset. Main thread only.
class Panel : public Component {
public:
  int depth = 0;
  PanelClipping clipping = PanelClipping::None;
  glm::vec4 clipRange{0.0f, 0.0f, 800.0f, 480.0f};
  glm::vec2 clipOffset{0.0f};

  float alpha() const { return m_alpha; }
  void setAlpha(float a) { m_alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
  glm::vec4 getClipRange() const { return clipRange; }
  void setClipRange(glm::vec4 r) { clipRange = r; }
  glm::vec2 getClipOffset() const { return clipOffset; }
  void setClipOffset(glm::vec2 o) { clipOffset = o; }
  // True when the screen point lies in the clip region (always, without clipping).
  bool clipContains(glm::vec2 screenPoint) const;

  static void describe(ClassBuilder<Panel>& b);

private:
  float m_alpha = 1.0f;
  mutable ScreenPlacement m_placement;
  friend struct PanelFields;
};

} // namespace engine
