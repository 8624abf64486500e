#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/widgets/event_binding.h"
#include "engine/widgets/event_listeners.h"
#include "engine/widgets/sprite.h"

namespace engine {

enum class BarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value in [0, 1] shown by a foreground sprite's fill amount and, when set, a thumb object
// placed along the bar's own widget. The value clamps on every write and reads back clamped;
// every change, also from code, runs the scene's change bindings and the code listeners, with
// ProgressBar::current() naming the bar meanwhile. Main thread only.
class ProgressBar : public Component {
public:
  Ref<Sprite> foreground;
  Ref<GameObject> thumb;
  BarDirection direction = BarDirection::LeftToRight;
  std::vector<EventBinding> onChange;
  EventListeners<float> onValueChanged;

  float value() const { return m_value; }
  void setValue(float v);
  // The bar whose change event is running, else null.
  static ProgressBar* current();

  void awake() override;
  static void describe(ClassBuilder<ProgressBar>& b);
  // Forgets the current bar; the install and every test reset call it.
  static void resetStatics();

protected:
  // The value a screen point stands for along the bar's widget.
  float valueAt(glm::vec2 screenPoint) const;
  void updateVisuals();

private:
  friend struct ProgressBarFields;
  float m_value = 0.0f;
};

} // namespace engine
