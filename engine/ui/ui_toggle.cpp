/*
 * Flips a switch on clicks while it is interactable and tells listeners about real changes only.
 */
#include "engine/ui/ui_toggle.h"

#include "engine/scene/world.h"

namespace engine {

void UiToggle::setIsOn(bool on) {
  // Also ends the recursion when a listener sets the same state again.
  if (on == m_isOn) return;
  m_isOn = on;
  onValueChanged.invoke(on);
}

void UiToggle::pointerClick(const PointerEvent&) {
  if (isInteractable()) setIsOn(!m_isOn);
}

struct UiToggleFields {
  static bool UiToggle::*isOn() { return &UiToggle::m_isOn; }
};

void UiToggle::describe(ClassBuilder<UiToggle>& b) {
  b.field("isOn", UiToggleFields::isOn());
}

} // namespace engine
