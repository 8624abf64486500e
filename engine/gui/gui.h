#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Texture;
}

// Immediate-mode drawing: components call these from their onDrawPass hook, once per pass (one
// pass per frame here; code must tolerate several). Rectangles are screen pixels with the origin
// at the top left, so a touch at (x, y) lands at (x, screenHeight - y). Nothing is drawn: each
// pass records a draw list. A button reports a click in the passes of the frame in which a
// touch (or the mouse's left button) was released inside its rectangle. Main thread only.
namespace engine::gui {

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  bool contains(glm::vec2 topLeftPoint) const {
    return topLeftPoint.x >= x && topLeftPoint.x <= x + width && topLeftPoint.y >= y &&
           topLeftPoint.y <= y + height;
  }
};

enum class DrawKind { Button, Label, Texture };

struct DrawCommand {
  DrawKind kind = DrawKind::Label;
  Rect rect;
  std::string text;
  const Texture* texture = nullptr;
};

bool button(const Rect& rect, const std::string& caption = {});
bool button(const Rect& rect, const Texture* texture);
void label(const Rect& rect, const std::string& text);
void drawTexture(const Rect& rect, const Texture* texture);

// What the current frame's passes drew so far, and what the last finished frame drew.
const std::vector<DrawCommand>& currentDrawList();
const std::vector<DrawCommand>& lastDrawList();
// Release points (top-left origin) that buttons of this frame's passes answer to.
const std::vector<glm::vec2>& releases();

} // namespace engine::gui
