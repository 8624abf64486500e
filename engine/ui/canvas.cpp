/*
 * Maps screen pixels to canvas units by reading the live screen size on each call, so a resize
 * needs no notification.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/platform/screen.h"
#include "engine/scene/world.h"

namespace engine {

float Canvas::pixelScale() const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float lw = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
  float lh = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
  float m = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
  // Equal weights give the geometric mean of the ratios: width ratio 2 and height ratio 1 at 0.5
  // give 2^0.5, about 1.41, not 1.5.
  return std::exp2(lw + (lh - lw) * m);
}

glm::vec2 Canvas::size() const {
  return glm::vec2(Screen::width(), Screen::height()) / pixelScale();
}

void Canvas::describe(ClassBuilder<Canvas>& b) {
  b.field("sortOrder", &Canvas::sortOrder)
      .field("scaleMode", &Canvas::scaleMode)
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("scaleFactor", &Canvas::scaleFactor);
}

} // namespace engine
