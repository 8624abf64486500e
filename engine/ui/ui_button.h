#pragma once

#include <string>
#include <vector>

#include "engine/ui/ui_selectable.h"
#include "engine/widgets/event_binding.h"
#include "engine/widgets/event_listeners.h"

namespace engine {

class GameObject;

// A button of the engine UI layer: a press and release over it runs its click listeners (code)
// and click bindings (scene data), while it is interactable.
class UiButton : public UiSelectable {
public:
  using Base = UiSelectable;

  EventListeners<> onClick;
  std::vector<EventBinding> clickBindings;

  // Runs the click as a touch would.
  void click();
  void pointerClick(const PointerEvent& event) override;

  // The buttons active now under `root` (every root when null), in hierarchy order.
  static std::vector<UiButton*> activeButtons(GameObject* root = nullptr);

  static void describe(ClassBuilder<UiButton>& b);
};

} // namespace engine
