#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/widgets/event_listeners.h"

namespace engine {

class GameObject;

// Code-side listeners of the toolkit's pointer events on one object. Components on the object
// also receive them as messages: "OnPress" (bool), "OnRelease", "OnClick" and "OnDrag"; during
// either, WidgetInput::currentSender() is the object and WidgetInput::currentDelta() the drag
// movement in screen pixels.
class WidgetEvents : public Component {
public:
  EventListeners<bool> onPress;
  EventListeners<> onRelease;
  EventListeners<> onClick;
  EventListeners<glm::vec2> onDrag;

  // The object's listeners, added when missing.
  static WidgetEvents& of(GameObject& object);
};

} // namespace engine
