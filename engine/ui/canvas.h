#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// The top of an engine UI layer screen: covers the whole screen and maps its units to pixels.
// With ScaleWithScreenSize a unit is a pixel of `referenceResolution` scaled by the width ratio,
// the height ratio or a blend of both (`matchWidthOrHeight` 0 = width, 1 = height, blended in
// log space); with ConstantPixelSize it is `scaleFactor` pixels. A disabled canvas shows nothing
// and takes no touches; higher sort orders lie on top. Main thread only.
class Canvas : public Component {
public:
  int sortOrder = 0;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{800.0f, 480.0f};
  float matchWidthOrHeight = 0.0f;
  float scaleFactor = 1.0f;

  // Screen pixels per canvas unit.
  float pixelScale() const;
  // The canvas size in its own units.
  glm::vec2 size() const;

  static void describe(ClassBuilder<Canvas>& b);
};

} // namespace engine
