#pragma once

#include <vector>

#include "engine/gui/gui.h"
#include "engine/input/pointer_handler.h"
#include "engine/scene/world.h"

namespace engine {

// The frame side of immediate-mode drawing: collects every pointer released in the input step,
// taken by a widget layer or not, for the buttons of the drawing pass, and closes each frame's
// draw list after the components' onDrawPass hooks. Owned by the world as a built-in system.
// Main thread only.
class GuiSystem : public System, public PointerHandler {
public:
  GuiSystem();
  ~GuiSystem() override;

  static GuiSystem& get();

  void record(gui::DrawCommand command) { m_current.push_back(std::move(command)); }
  bool releasedInside(const gui::Rect& rect) const;
  const std::vector<gui::DrawCommand>& current() const { return m_current; }
  const std::vector<gui::DrawCommand>& last() const { return m_last; }
  const std::vector<glm::vec2>& releases() const { return m_releases; }

  // System.
  void draw() override;
  void reset() override;

  // PointerHandler: watches only, never takes a pointer.
  int priority() const override { return -100; }
  void afterPointers(const std::vector<Touch>& released) override;
  void collectTargets(std::vector<PointerTarget>& out) const override;
  void dump(std::string& out) const override;

private:
  std::vector<gui::DrawCommand> m_current;
  std::vector<gui::DrawCommand> m_last;
  std::vector<glm::vec2> m_releases;
};

} // namespace engine
