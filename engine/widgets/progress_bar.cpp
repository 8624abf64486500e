/*
 * Turns a value in [0, 1] into a fill amount and a thumb position, and a screen point back into a
 * value. A change is clamped, compared, shown and then announced, scene bindings before code
 * listeners. Waking clamps and shows the stored value without announcing it.
 */
#include "engine/widgets/progress_bar.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

ProgressBar*& currentBar() {
  static ProgressBar* c = nullptr;
  return c;
}

float clamp01(float v) {
  if (!(v >= 0)) return 0; // NaN too
  return v > 1 ? 1 : v;
}

bool vertical(BarDirection d) {
  return d == BarDirection::BottomToTop || d == BarDirection::TopToBottom;
}

bool inverted(BarDirection d) {
  return d == BarDirection::RightToLeft || d == BarDirection::TopToBottom;
}

} // namespace

ProgressBar* ProgressBar::current() {
  return currentBar();
}

void ProgressBar::setValue(float v) {
  v = clamp01(v);
  // Compared after clamping, so setting 1.5 on a full bar is no change. It also stops a handler
  // that sets the same value from recursing.
  if (v == m_value) return;
  m_value = v;
  updateVisuals();
  Ref<ProgressBar> self(this);
  // The previous bar is kept because changes nest: when a handler changes a second bar, that one
  // is current during its own event and the first is again afterwards.
  ProgressBar* previous = std::exchange(currentBar(), this);
  invokeAll(onChange);
  // Reads the value afresh, so listeners get the newest one if a binding changed it.
  if (self) onValueChanged.invoke(m_value);
  currentBar() = previous;
}

void ProgressBar::awake() {
  m_value = clamp01(m_value);
  updateVisuals();
}

float ProgressBar::valueAt(glm::vec2 screenPoint) const {
  auto* w = gameObject() ? gameObject()->get<Widget>() : nullptr;
  if (!w) return m_value;
  glm::vec4 r = w->localRect();
  glm::vec2 p = Widget::toLocal(*gameObject(), screenPoint);
  // With x -100 and width 200, local x 50 gives 0.75, or 0.25 from right to left. A bar of no
  // length counts as 0 before the inversion.
  float t =
      vertical(direction) ? (r.w > 0 ? (p.y - r.y) / r.w : 0) : (r.z > 0 ? (p.x - r.x) / r.z : 0);
  t = clamp01(t);
  return inverted(direction) ? 1 - t : t;
}

void ProgressBar::updateVisuals() {
  if (foreground) foreground->setFillAmount(m_value);
  auto* w = gameObject() ? gameObject()->get<Widget>() : nullptr;
  // The thumb must be a direct child, since its local position is set in the units of this
  // object's widget.
  if (!thumb || !w || thumb->parent() != gameObject()) return;
  glm::vec4 r = w->localRect();
  float t = inverted(direction) ? 1 - m_value : m_value;
  glm::vec3 p = thumb->transform().localPosition();
  if (vertical(direction))
    p.y = r.y + t * r.w;
  else
    p.x = r.x + t * r.z;
  thumb->transform().setLocalPosition(p);
}

struct ProgressBarFields {
  static float ProgressBar::*value() { return &ProgressBar::m_value; }
};

void ProgressBar::describe(ClassBuilder<ProgressBar>& b) {
  b.field("value", ProgressBarFields::value())
      .field("foreground", &ProgressBar::foreground)
      .field("thumb", &ProgressBar::thumb)
      .field("direction", &ProgressBar::direction)
      .field("onChange", &ProgressBar::onChange);
}

void ProgressBar::resetStatics() {
  currentBar() = nullptr;
}

} // namespace engine
