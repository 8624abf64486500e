/*
 * Multiplies the speed by the frame time, so the default 10 turns ten degrees a second at any
 * frame rate.
 */
#include "game/player/decoration/rotate1.h"

#include "engine/scene/time.h"
#include "engine/scene/transform.h"

void Rotate1::describe(engine::ClassBuilder<Rotate1>& c) {
  c.field("rotateSpeed", &Rotate1::rotateSpeed);
}

void Rotate1::update() {
  transform().rotate({0, 0, 1}, rotateSpeed * engine::Time::deltaTime(), engine::Space::Self);
}
