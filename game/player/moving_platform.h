#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"

// A platform that slides back and forth on a diagonal course (-x as it goes +z) between the z
// of `pointA` and of `pointB`, by the smoothed frame time like MovingElevator.
class MovingPlatform : public engine::Component {
public:
  engine::Ref<engine::GameObject> pointB;
  engine::Ref<engine::GameObject> pointA;
  float speed = 1;
  float direction = 1;

  void start() override;
  static void describe(engine::ClassBuilder<MovingPlatform>& c);

private:
  engine::Routine slide();
};
