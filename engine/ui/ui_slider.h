#pragma once

#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_selectable.h"
#include "engine/widgets/event_listeners.h"

namespace engine {

// A slider of the engine UI layer, left to right: the value clamps to [0, 1] on every write and
// reads back clamped; every change, also from code, runs the listeners. A press sets the value
// from the touch position along the slider's rectangle and dragging follows the finger. The
// fill rectangle's right anchor and the handle's anchors follow the value.
class UiSlider : public UiSelectable {
public:
  using Base = UiSelectable;

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  EventListeners<float> onValueChanged;

  float value() const { return m_value; }
  void setValue(float v);

  void pointerDown(const PointerEvent& event) override;
  bool draggable() const override { return true; }
  void pointerDrag(const PointerEvent& event) override;
  void awake() override;

  static void describe(ClassBuilder<UiSlider>& b);

private:
  friend struct UiSliderFields;
  void follow(glm::vec2 screenPoint);
  void updateVisuals();
  float m_value = 0.0f;
};

} // namespace engine
