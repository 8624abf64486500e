/*
 * Turns touch positions into a value in [0, 1], moves the fill and handle anchors to match and
 * then tells the listeners.
 */
#include "engine/ui/ui_slider.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_event_trigger.h"

namespace engine {

namespace {

float clamp01(float v) {
  // The negated test also sends NaN to 0.
  if (!(v >= 0)) return 0;
  return v > 1 ? 1 : v;
}

} // namespace

void UiSlider::setValue(float v) {
  v = clamp01(v);
  // An unchanged value stops here, so a listener that sets the same value again does not start
  // another round.
  if (v == m_value) return;
  m_value = v;
  updateVisuals();
  onValueChanged.invoke(m_value);
}

void UiSlider::awake() {
  // Clamps the raw described field and places the visuals without running the listeners.
  m_value = clamp01(m_value);
  updateVisuals();
}

void UiSlider::pointerDown(const PointerEvent& event) {
  UiSelectable::pointerDown(event);
  if (isInteractable()) follow(event.position);
}

void UiSlider::pointerDrag(const PointerEvent& event) {
  if (isInteractable()) follow(event.position);
}

void UiSlider::follow(glm::vec2 p) {
  auto* rt = gameObject()->get<RectTransform>();
  if (!rt) return;
  glm::vec4 r = rt->screenRect();
  if (r.z <= 0) return;
  // With the rectangle at x 200 and 400 wide, a touch at 300 gives 0.25; touches beyond the ends
  // are clamped by setValue.
  setValue((p.x - r.x) / r.z);
}

void UiSlider::updateVisuals() {
  if (fillRect) fillRect->anchorMax.x = m_value;
  if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = m_value;
}

struct UiSliderFields {
  static float UiSlider::*value() { return &UiSlider::m_value; }
};

void UiSlider::describe(ClassBuilder<UiSlider>& b) {
  b.field("value", UiSliderFields::value())
      .field("fillRect", &UiSlider::fillRect)
      .field("handleRect", &UiSlider::handleRect);
}

} // namespace engine
