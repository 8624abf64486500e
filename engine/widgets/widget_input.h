#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/pointer_handler.h"
#include "engine/input/pointer_presses.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"

namespace engine {

class Button;
class HitBox;
class Panel;
class Slider;
class Widget;

// The toolkit's side of the input step: takes the touches that land on a toolkit widget and
// turns them into its events, delivered before any per-frame update. A touch goes to the topmost
// active object under it that has an enabled HitBox (inside every clipping panel above it);
// "topmost" compares the nearest panel's depth, then the widget's depth, then hierarchy order
// (later draws on top). Events, to the components of that object by message and to its
// WidgetEvents listeners:
//   touch down:  "OnPress"(true)
//   movement:    "OnDrag" (currentDelta() holds the movement); sliders follow the finger and the
//                nearest scroll view above scrolls
//   touch up:    "OnPress"(false), "OnRelease", then "OnClick" and the button's bindings when
//                the touch ended over the same object
// A disabled button takes the touch but gets nothing; an object that became inactive or was
// destroyed meanwhile gets nothing. Owned by the world as a built-in system. Main thread only.
class WidgetInput : public System, public PointerHandler {
public:
  WidgetInput();
  ~WidgetInput() override;

  static WidgetInput& get();

  // The object whose event is being delivered, else null.
  static GameObject* currentSender();
  // The movement of the drag being delivered, in screen pixels.
  static glm::vec2 currentDelta();

  // Touchable objects under a screen point, topmost first.
  static std::vector<GameObject*> hitsAt(glm::vec2 screenPoint);
  static GameObject* hitAt(glm::vec2 screenPoint);

  // System.
  void reset() override;

  // PointerHandler.
  int priority() const override { return 10; }
  bool pointerDown(const Touch& pointer) override;
  void pointerMove(const Touch& pointer) override;
  void pointerUp(const Touch& pointer, bool canceled) override;
  GameObject* objectAt(glm::vec2 point) const override;
  void collectTargets(std::vector<PointerTarget>& out) const override;
  void collectClickable(std::vector<GameObject*>& out) const override;
  const std::string* textSourceOf(const GameObject& object) const override;
  std::optional<float> valueOf(const GameObject& object) const override;
  void dump(std::string& out) const override;

private:
  struct Press {
    Ref<GameObject> object;
    bool deliver = true;
  };
  PointerPresses<Press> m_presses;

  // Every active, enabled hit box, topmost first: nearest panel's depth, the widget's depth,
  // then hierarchy order. The hierarchy part and each box's widget and panel are worked out
  // again only when the world's structure changes (a screen reader asks many times a second);
  // depths and enabled flags are read at each call. The list is reused by the next call.
  const std::vector<HitBox*>& sortedHitBoxes() const;
  struct HitBoxEntry {
    HitBox* box;
    const Widget* widget;
    const Panel* panel;
    // For the targets: the controls on the box's object and every panel from it up.
    const Button* button;
    const Slider* slider;
    size_t firstPanel; // into m_hitBoxPanels
    size_t panelCount;
  };
  // A box's object takes a click: its control is enabled and its centre lies inside every
  // clipping panel above it (the bounds are worked out only when such a panel is there).
  bool takesClick(const HitBoxEntry& entry) const;
  mutable uint64_t m_hitBoxStructure = ~uint64_t{0};
  mutable std::vector<HitBoxEntry> m_hitBoxesByPath; // later path first
  mutable std::vector<const Panel*> m_hitBoxPanels;
  mutable std::vector<const HitBoxEntry*> m_entriesSorted; // as m_hitBoxesSorted
  mutable std::vector<std::pair<std::pair<int, int>, const HitBoxEntry*>> m_hitBoxesKeyed;
  // The keys the sorted lists were made from: the same keys over the same structure give the
  // same order, so a look at an unchanged screen does not sort again.
  mutable std::vector<std::pair<std::pair<int, int>, const HitBoxEntry*>> m_hitBoxesSortedFrom;
  mutable uint64_t m_sortedStructure = ~uint64_t{0};
  mutable std::vector<HitBox*> m_hitBoxesSorted;
};

} // namespace engine
