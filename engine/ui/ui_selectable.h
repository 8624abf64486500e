#pragma once

#include "engine/scene/component.h"

namespace engine {

struct PointerEvent;

// Base of the engine UI layer's controls. A control that is not interactable (or disabled)
// still takes the touches that hit it but does nothing with them. Main thread only.
class UiSelectable : public Component {
public:
  bool interactable = true;

  bool isInteractable() const { return interactable && isActiveAndEnabled(); }
  void setInteractable(bool on) { interactable = on; }
  bool pressed() const { return m_pressed; }

  // Called by the UI layer's input.
  virtual void pointerDown(const PointerEvent&) { m_pressed = true; }
  virtual void pointerUp(const PointerEvent&) { m_pressed = false; }
  virtual void pointerClick(const PointerEvent&) {}
  virtual bool draggable() const { return false; }
  virtual void pointerDrag(const PointerEvent&) {}

  void onDisable() override { m_pressed = false; }
  static void describe(ClassBuilder<UiSelectable>& b);

private:
  bool m_pressed = false;
};

} // namespace engine
