/*
 * Moves an object vertically in an endless routine, one step per frame, and flips the direction
 * once its height has passed a turning point.
 */
#include "game/player/moving_elevator.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace {
constexpr float kFramesPerSecond = 60;
}

void MovingElevator::describe(engine::ClassBuilder<MovingElevator>& c) {
  c.field("pointB", &MovingElevator::pointB)
      .field("speed", &MovingElevator::speed)
      .field("direction", &MovingElevator::direction);
}

void MovingElevator::start() {
  engine::start(*this, "Travel", travel());
}

engine::Routine MovingElevator::travel() {
  pointA = transform().position();
  for (;;) {
    float y = transform().position().y;
    // Between the two heights neither test holds and the direction persists.
    if (y > pointA.y)
      direction = -1;
    else if (engine::GameObject* b = pointB.get(); b && y < b->transform().position().y)
      direction = 1;
    // At speed 2 a smoothed frame of 0.01 s gives 0.01 x 60 x 2 = 1.2 units.
    float step = engine::Time::smoothDeltaTime() * kFramesPerSecond * speed * direction;
    transform().translate({0, step, 0}, engine::Space::World);
    co_await engine::wait::nextFrame();
  }
}
