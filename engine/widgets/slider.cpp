/*
 * Turns presses and drags into bar values: a drag counts only between press and release, and the
 * release itself leaves the value as it was.
 */
#include "engine/widgets/slider.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/hit_box.h"

namespace engine {

void Slider::awake() {
  ProgressBar::awake();
  if (!gameObject()->get<HitBox>()) gameObject()->add<HitBox>();
}

void Slider::pointerPressed(bool pressed, glm::vec2 screenPoint) {
  m_held = pressed;
  if (pressed) setValue(valueAt(screenPoint));
}

void Slider::pointerDragged(glm::vec2 screenPoint) {
  if (m_held) setValue(valueAt(screenPoint));
}

} // namespace engine
