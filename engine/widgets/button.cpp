/*
 * Keeps a button's state and colours its target from it: enabling, pressing and waking all end in
 * applyTint, where disabled wins over pressed and pressed over normal.
 */
#include "engine/widgets/button.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/hit_box.h"

namespace engine {

void Button::awake() {
  if (!gameObject()->get<HitBox>()) gameObject()->add<HitBox>();
  if (!tintTarget) tintTarget = Ref<Widget>(gameObject()->get<Widget>());
  // Taken before the first tint; otherwise a button that starts disabled would keep the disabled
  // colour as its normal one.
  if (tintTarget) m_normal = tintTarget->color;
  applyTint();
}

void Button::setIsEnabled(bool on) {
  isEnabled = on;
  // Without this, a button disabled in mid-press would look pressed when enabled again.
  if (!on) m_pressed = false;
  applyTint();
}

void Button::notifyPress(bool pressed) {
  m_pressed = pressed;
  applyTint();
}

void Button::notifyClick() {
  // A binding may destroy this button, and the listeners are its member, so they run only if it is
  // still there.
  Ref<Button> self(this);
  invokeAll(onClick);
  if (self) clickListeners.invoke();
}

void Button::applyTint() {
  if (!tintTarget) return;
  if (!interactive())
    tintTarget->color = disabledColor;
  else if (m_pressed)
    tintTarget->color = pressedColor;
  else
    tintTarget->color = m_normal;
}

void Button::describe(ClassBuilder<Button>& b) {
  b.field("isEnabled", &Button::isEnabled)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .field("tintTarget", &Button::tintTarget)
      .field("onClick", &Button::onClick);
}

} // namespace engine
