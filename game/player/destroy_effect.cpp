/*
 * Notes the game time in start and destroys the whole object on the first update where strictly
 * more than the duration has passed.
 */
#include "game/player/destroy_effect.h"

#include "engine/scene/time.h"
#include "engine/scene/world.h"

void DestroyEffect::start() {
  startTime = engine::Time::time();
}

void DestroyEffect::update() {
  if (engine::Time::time() - startTime > duration) engine::World::get().destroy(gameObject());
}

void DestroyEffect::describe(engine::ClassBuilder<DestroyEffect>& c) {
  c.field("duration", &DestroyEffect::duration);
}
