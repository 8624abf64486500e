/*
 * Finds the object's WidgetEvents or adds one, so repeated calls share the same listeners.
 */
#include "engine/widgets/widget_events.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

WidgetEvents& WidgetEvents::of(GameObject& object) {
  if (auto* e = object.get<WidgetEvents>()) return *e;
  return *object.add<WidgetEvents>();
}

} // namespace engine
