/*
 * Builds the matrix that takes root units to screen pixels, reading the screen size on each call,
 * so a resize needs no refresh.
 */
#include "engine/widgets/widget_root.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/screen.h"
#include "engine/scene/world.h"

namespace engine {

glm::mat4 WidgetRoot::defaultScreenMatrix() {
  float w = static_cast<float>(Screen::width());
  float h = static_cast<float>(Screen::height());
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(w * 0.5f, h * 0.5f, 0.0f));
  // The scale acts on a point before the shift: on a 1600x960 screen (100, 50) becomes (200, 100),
  // then lands at (1000, 580).
  return glm::scale(m, glm::vec3(w / kReferenceWidth, h / kReferenceHeight, 1.0f));
}

glm::mat4 WidgetRoot::screenMatrix() const {
  if (!pixelPerfect) return defaultScreenMatrix();
  float w = static_cast<float>(Screen::width());
  float h = static_cast<float>(Screen::height());
  return glm::translate(glm::mat4(1.0f), glm::vec3(w * 0.5f, h * 0.5f, 0.0f));
}

void WidgetRoot::describe(ClassBuilder<WidgetRoot>& b) {
  b.field("pixelPerfect", &WidgetRoot::pixelPerfect);
}

} // namespace engine
