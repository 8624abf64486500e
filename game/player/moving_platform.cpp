/*
 * Slides an object in an endless routine, one step per frame, and turns it once its z has passed
 * either point.
 */
#include "game/player/moving_platform.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace {
constexpr float kFramesPerSecond = 60;
}

void MovingPlatform::describe(engine::ClassBuilder<MovingPlatform>& c) {
  c.field("pointB", &MovingPlatform::pointB)
      .field("pointA", &MovingPlatform::pointA)
      .field("speed", &MovingPlatform::speed)
      .field("direction", &MovingPlatform::direction);
}

void MovingPlatform::start() {
  engine::start(*this, "Slide", slide());
}

engine::Routine MovingPlatform::slide() {
  for (;;) {
    float z = transform().position().z;
    // pointA has to be the end with the smaller z. With A at 0 and B at 10, z = -0.1 sets 1, 10.2
    // sets -1 and 4 keeps the present direction. A missing point skips its test.
    if (engine::GameObject* a = pointA.get(); a && z < a->transform().position().z)
      direction = 1;
    else if (engine::GameObject* b = pointB.get(); b && z > b->transform().position().z)
      direction = -1;
    float s = engine::Time::smoothDeltaTime() * kFramesPerSecond * direction * speed;
    // Only z is compared with the turning points; x follows along the diagonal.
    transform().translate({-s, 0, s}, engine::Space::World);
    co_await engine::wait::nextFrame();
  }
}
