/*
 * Tells which event kinds an object has entries for and runs the matching callbacks in list order.
 */
#include "engine/ui/ui_event_trigger.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

bool UiEventTrigger::handles(PointerEventKind kind) const {
  for (auto& e : entries)
    if (e.kind == kind) return true;
  return false;
}

void UiEventTrigger::fire(const PointerEvent& event) const {
  // The loop runs over a copy, so a callback may add or remove entries without invalidating it.
  auto copy = entries;
  for (auto& e : copy)
    if (e.kind == event.kind && e.callback) e.callback(event);
}

UiEventTrigger& UiEventTrigger::of(GameObject& object) {
  if (auto* t = object.get<UiEventTrigger>()) return *t;
  return *object.add<UiEventTrigger>();
}

} // namespace engine
