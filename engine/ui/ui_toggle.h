#pragma once

#include "engine/ui/ui_selectable.h"
#include "engine/widgets/event_listeners.h"

namespace engine {

// An on/off switch of the engine UI layer; a click flips it. Every change, also from code, runs
// the listeners with the new state.
class UiToggle : public UiSelectable {
public:
  using Base = UiSelectable;

  EventListeners<bool> onValueChanged;

  bool isOn() const { return m_isOn; }
  void setIsOn(bool on);
  void pointerClick(const PointerEvent& event) override;

  static void describe(ClassBuilder<UiToggle>& b);

private:
  friend struct UiToggleFields;
  bool m_isOn = false;
};

} // namespace engine
