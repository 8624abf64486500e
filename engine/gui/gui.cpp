/*
 * Each widget call appends one draw command to the world's GuiSystem, and a button also answers
 * from the release points gathered in the frame's input step.
 */
#include "engine/gui/gui.h"

#include "engine/gui/gui_system.h"

namespace engine::gui {

bool button(const Rect& rect, const std::string& caption) {
  GuiSystem& g = GuiSystem::get();
  g.record({DrawKind::Button, rect, caption, nullptr});
  // The release is not used up, so two overlapping buttons both report the same click.
  return g.releasedInside(rect);
}

bool button(const Rect& rect, const Texture* texture) {
  GuiSystem& g = GuiSystem::get();
  g.record({DrawKind::Button, rect, {}, texture});
  return g.releasedInside(rect);
}

void label(const Rect& rect, const std::string& text) {
  GuiSystem::get().record({DrawKind::Label, rect, text, nullptr});
}

void drawTexture(const Rect& rect, const Texture* texture) {
  GuiSystem::get().record({DrawKind::Texture, rect, {}, texture});
}

const std::vector<DrawCommand>& currentDrawList() {
  return GuiSystem::get().current();
}

const std::vector<DrawCommand>& lastDrawList() {
  return GuiSystem::get().last();
}

const std::vector<glm::vec2>& releases() {
  return GuiSystem::get().releases();
}

} // namespace engine::gui
