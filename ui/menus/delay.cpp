#include "ui/menus/delay.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

void Delay::describe(engine::ClassBuilder<Delay>& c) {
  c.field("delayTime", &Delay::delayTime).method("DelayFunc", &Delay::DelayFunc);
}

void Delay::start() {
  // The timed call belongs to this component, so it still comes while the object is hidden.
  gameObject()->setActive(false);
  engine::World::get().invoke(*this, "DelayFunc", delayTime);
}

void Delay::DelayFunc() {
  gameObject()->setActive(true);
}
