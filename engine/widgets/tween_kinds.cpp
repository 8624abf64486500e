/*
 * Each kind blends its two ends by the eased factor that Tween::sample() passes to apply() and
 * writes the result out at once. Targets are looked up at each step, so nothing is kept between
 * frames except the number in TweenValue.
 */
#include "engine/widgets/tween_kinds.h"

#include "engine/core/mathf.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/widget.h"

namespace engine {

namespace {

// From 10 to 20 at 0.25 gives 12.5.
template <class V> V blend(const V& a, const V& b, float t) {
  return a + (b - a) * t;
}

} // namespace

void TweenPosition::apply(float t) {
  transform().setLocalPosition(blend(from, to, t));
}
glm::vec3 TweenPosition::value() const {
  return transform().localPosition();
}
void TweenPosition::describe(ClassBuilder<TweenPosition>& b) {
  b.field("from", &TweenPosition::from).field("to", &TweenPosition::to);
}

void TweenScale::apply(float t) {
  transform().setLocalScale(blend(from, to, t));
}
void TweenScale::describe(ClassBuilder<TweenScale>& b) {
  b.field("from", &TweenScale::from).field("to", &TweenScale::to);
}

void TweenRotation::apply(float t) {
  // The angles are blended before the conversion, so 350 to 10 turns back through 180 instead of
  // 20 degrees forward.
  transform().setLocalRotation(mathf::euler(blend(from, to, t)));
}
void TweenRotation::describe(ClassBuilder<TweenRotation>& b) {
  b.field("from", &TweenRotation::from).field("to", &TweenRotation::to);
}

void TweenAlpha::apply(float t) {
  float a = blend(from, to, t);
  // The widget wins when the object has both; with neither, nothing happens.
  if (auto* w = gameObject()->get<Widget>())
    w->setAlpha(a);
  else if (auto* p = gameObject()->get<Panel>())
    p->setAlpha(a);
}
void TweenAlpha::describe(ClassBuilder<TweenAlpha>& b) {
  b.field("from", &TweenAlpha::from).field("to", &TweenAlpha::to);
}

void TweenColor::apply(float t) {
  // Writes all four channels, so it also replaces an alpha set by a TweenAlpha on the same widget.
  if (auto* w = gameObject()->get<Widget>()) w->setColor(blend(from, to, t));
}
void TweenColor::describe(ClassBuilder<TweenColor>& b) {
  b.field("from", &TweenColor::from).field("to", &TweenColor::to);
}

void TweenValue::apply(float t) {
  // Stored before the listeners run, so value() read inside one agrees with its argument.
  m_value = blend(from, to, t);
  onValue.invoke(m_value);
}
void TweenValue::describe(ClassBuilder<TweenValue>& b) {
  b.field("from", &TweenValue::from).field("to", &TweenValue::to);
}

} // namespace engine
