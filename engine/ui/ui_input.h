#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/input/pointer_handler.h"
#include "engine/input/pointer_presses.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"

namespace engine {

class Canvas;
class UiGraphic;

// The engine UI layer's side of the input step. Its canvases lie over the toolkit's screens,
// so it is offered each new touch first. A touch goes to the topmost shown graphic under it that
// takes touches (higher canvas sort order first, then later in the hierarchy); from there the
// events go to the nearest handler on the object or above:
//   down, up       the first control (button, toggle, slider) or trigger with that kind
//   click          on release over a graphic whose click handler is the pressed one
//   drag, end drag the first draggable control or trigger with drag entries; a drag starts at
//                  the first movement and carries the movement since the previous event
// Owned by the world as a built-in system. Main thread only.
class UiInput : public System, public PointerHandler {
public:
  UiInput();
  ~UiInput() override;

  static UiInput& get();

  // Shown graphics that take touches under a screen point, topmost first.
  static std::vector<UiGraphic*> hitsAt(glm::vec2 screenPoint);
  // Lays out every active grid so rectangles are current.
  static void refreshLayouts();

  void reset() override;

  int priority() const override { return 20; }
  bool pointerDown(const Touch& pointer) override;
  void pointerMove(const Touch& pointer) override;
  void pointerUp(const Touch& pointer, bool canceled) override;
  GameObject* objectAt(glm::vec2 point) const override;
  void collectTargets(std::vector<PointerTarget>& out) const override;
  const std::string* textSourceOf(const GameObject& object) const override;
  std::optional<float> valueOf(const GameObject& object) const override;
  void dump(std::string& out) const override;

private:
  struct Press {
    Ref<GameObject> down, click, drag;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 last{0.0f};
    bool dragging = false;
  };
  PointerPresses<Press> m_presses;

  // Shown graphics that take touches, topmost first: higher canvas sort order, then later in
  // the hierarchy. The hierarchy part and each graphic's canvases are worked out again only when
  // the world's structure changes; shown flags and sort orders are read at each call. The list
  // is reused by the next call.
  const std::vector<UiGraphic*>& shownGraphics() const;
  struct GraphicEntry {
    UiGraphic* graphic;
    const Canvas* canvas; // the nearest above, for the sort order
    size_t firstCanvas;   // every canvas from the graphic up, into m_graphicCanvases
    size_t canvasCount;
  };
  mutable uint64_t m_graphicStructure = ~uint64_t{0};
  mutable std::vector<GraphicEntry> m_graphicsByPath; // later path first
  mutable std::vector<const Canvas*> m_graphicCanvases;
  mutable std::vector<std::pair<int, UiGraphic*>> m_graphicsKeyed;
  mutable std::vector<UiGraphic*> m_graphicsShown;
};

} // namespace engine
