#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/widgets/event_binding.h"
#include "engine/widgets/event_listeners.h"
#include "engine/widgets/widget.h"

namespace engine {

// A touchable widget: the toolkit sends it press, release and click events (see WidgetInput),
// runs the scene's click bindings and code listeners on a click, and tints `tintTarget` (its
// own widget when not set) by state. A disabled button (isEnabled false or the component
// disabled) still covers what lies under it but gets no events. Adds a HitBox to its object
// when there is none. Main thread only.
class Button : public Component {
public:
  bool isEnabled = true;
  glm::vec4 pressedColor{0.72f, 0.72f, 0.72f, 1.0f};
  glm::vec4 disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
  Ref<Widget> tintTarget;
  std::vector<EventBinding> onClick;
  EventListeners<> clickListeners;

  bool interactive() const { return isEnabled && enabled(); }
  void setIsEnabled(bool on);
  bool pressed() const { return m_pressed; }
  // The colour the tint target has when neither pressed nor disabled.
  glm::vec4 normalColor() const { return m_normal; }

  // Called by the toolkit's input.
  void notifyPress(bool pressed);
  void notifyClick();

  void awake() override;
  static void describe(ClassBuilder<Button>& b);

private:
  void applyTint();
  glm::vec4 m_normal{1.0f};
  bool m_pressed = false;
};

} // namespace engine
