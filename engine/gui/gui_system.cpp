/*
 * Carries one frame of immediate-mode drawing: afterPointers gathers the release points, the
 * drawing passes then record into m_current and test their buttons, and draw() moves the list to
 * m_last and drops the releases. Pointer targets and the dump read m_last. Touches count y from
 * the bottom and rectangles from the top, so y is flipped on the way in and out.
 */
#include "engine/gui/gui_system.h"

#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"

namespace engine {

GuiSystem::GuiSystem() {
  Input::addHandler(this);
}

GuiSystem::~GuiSystem() {
  Input::removeHandler(this);
}

GuiSystem& GuiSystem::get() {
  World& w = World::get();
  if (auto* s = w.system<GuiSystem>()) return *s;
  return *w.addSystem(std::make_unique<GuiSystem>());
}

bool GuiSystem::releasedInside(const gui::Rect& rect) const {
  for (auto& p : m_releases)
    if (rect.contains(p)) return true;
  return false;
}

void GuiSystem::afterPointers(const std::vector<Touch>& released) {
  m_releases.clear();
  float h = static_cast<float>(Screen::height());
  // Canceled pointers are left out, so they click nothing. With a screen height of 720, a touch at
  // y 700 becomes 20.
  for (auto& t : released)
    if (t.phase == TouchPhase::Ended) m_releases.emplace_back(t.position.x, h - t.position.y);
}

void GuiSystem::draw() {
  m_last = std::move(m_current);
  // A moved-from vector's content is unspecified, so it is emptied explicitly.
  m_current.clear();
  m_releases.clear();
}

void GuiSystem::reset() {
  m_current.clear();
  m_last.clear();
  m_releases.clear();
}

void GuiSystem::collectTargets(std::vector<PointerTarget>& out) const {
  // Immediate-mode buttons exist only while drawn: the last frame's are the ones on screen.
  float h = static_cast<float>(Screen::height());
  // Backwards, since what was drawn later lies on top and must come first.
  for (auto it = m_last.rbegin(); it != m_last.rend(); ++it) {
    if (it->kind != gui::DrawKind::Button) continue;
    PointerTarget t;
    // With screen height 720, y 20 and button height 50, the bottom edge is at 650.
    t.rect = {it->rect.x, h - it->rect.y - it->rect.height, it->rect.width, it->rect.height};
    t.clickable = true;
    t.kind = "GuiButton";
    out.push_back(t);
  }
}

void GuiSystem::dump(std::string& out) const {
  auto f = [](float v) { return text::formatFloat(v); };
  for (auto& c : m_last) {
    const char* kind = c.kind == gui::DrawKind::Button  ? "button"
                       : c.kind == gui::DrawKind::Label ? "label"
                                                        : "texture";
    out += std::string("  gui ") + kind + " (" + f(c.rect.x) + ", " + f(c.rect.y) + ", " +
           f(c.rect.width) + " x " + f(c.rect.height) + ")";
    if (!c.text.empty()) out += " \"" + text::replaceAll(c.text, "\r\n", "\\n") + "\"";
    out += "\n";
  }
}

} // namespace engine
