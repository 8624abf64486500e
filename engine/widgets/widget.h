#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/widgets/screen_placement.h"

namespace engine {

class Panel;

// A rectangle of a toolkit screen on a scene object: size in units of its root (see
// WidgetRoot), a pivot (0..1 per axis; (0.5, 0.5) is the centre, (0, 1) the top left) placed at
// the object's local position, a depth (higher draws and hits on top) and a colour. Showing and
// hiding is the object's active flag. Labels and sprites derive from it. Main thread only.
class Widget : public Component {
public:
  int width = 100;
  int height = 100;
  int depth = 0;
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec4 color{1.0f};

  glm::vec4 getColor() const { return color; }
  void setColor(glm::vec4 c) { color = c; }
  // Bytes 0..255 per channel; a colour written as bytes reads back as the same bytes.
  std::array<uint8_t, 4> color32() const;
  void setColor32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }
  // Alpha times the alpha of every panel above.
  float finalAlpha() const;
  glm::vec2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  void setSize(int w, int h) {
    width = w;
    height = h;
  }

  // The rectangle in the object's local units: x, y of the lower-left corner, width, height.
  glm::vec4 localRect() const;
  // Axis-aligned bounds of the rectangle in screen pixels (origin bottom-left).
  glm::vec4 screenRect() const;
  glm::vec2 screenCenter() const;

  // Local units of `object` to screen pixels, through its parents up to the nearest
  // WidgetRoot.
  static glm::mat4 screenMatrix(const GameObject& object);
  // Screen-pixel bounds of a local rectangle of `object`.
  static glm::vec4 screenBounds(const GameObject& object, glm::vec4 localRect);
  // Screen-pixel bounds of a local rectangle under the matrix `toScreen`.
  static glm::vec4 boundsOf(const glm::mat4& toScreen, glm::vec4 localRect);
  // A screen point in the local units of `object`.
  static glm::vec2 toLocal(const GameObject& object, glm::vec2 screenPoint);

  static void describe(ClassBuilder<Widget>& b);

private:
  // Kept between calls; see ScreenPlacement. The panels above are found again only when the
  // structure moves; their alphas are read at each call.
  mutable ScreenPlacement m_placement;
  mutable uint64_t m_panelsStructure = ~uint64_t{0};
  mutable std::vector<const Panel*> m_panels;
};

} // namespace engine
