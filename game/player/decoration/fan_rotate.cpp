/*
 * Three spinners that scale their speed by the time step, so the turn rate doesn't depend on the
 * step length. They share no state.
 */
#include "game/player/decoration/fan_rotate.h"

#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "game/player/decoration/decoration_random.h"

void FanRotate1::describe(engine::ClassBuilder<FanRotate1>& c) {
  c.field("factor", &FanRotate1::factor);
}

void FanRotate1::onEnable() {
  engine::Random random = decoration::randomFor(*gameObject());
  // With the default factor of 2 the speed falls between 2 and 4. The generator is seeded by
  // position, so a fan enabled again at the same place gets the same speed.
  m_Speed = factor * random.range(1.0f, 2.0f);
}

void FanRotate1::fixedUpdate() {
  engine::Transform& t = transform();
  t.rotateAround(t.position(), t.forward(), engine::Time::deltaTime() * m_Speed);
}

void FanRotate2::describe(engine::ClassBuilder<FanRotate2>& c) {
  c.field("m_Speed", &FanRotate2::m_Speed);
}

void FanRotate2::fixedUpdate() {
  transform().rotate({1, 0, 0}, engine::Time::deltaTime() * m_Speed, engine::Space::Self);
}

void FanRotate3::describe(engine::ClassBuilder<FanRotate3>& c) {
  c.field("m_Speed", &FanRotate3::m_Speed);
}

void FanRotate3::fixedUpdate() {
  transform().rotate({0, 1, 0}, engine::Time::deltaTime() * m_Speed, engine::Space::Self);
}
