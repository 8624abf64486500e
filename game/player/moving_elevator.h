#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"

// An elevator that travels up and down between its starting height and `pointB`, by the
// smoothed frame time so that the travel per second is 60 x `speed` at any frame rate.
class MovingElevator : public engine::Component {
public:
  // The lower turning point.
  engine::Ref<engine::GameObject> pointB;
  // The starting position, taken when it starts.
  glm::vec3 pointA{0.0f};
  float speed = 1;
  float direction = 1;

  void start() override;
  static void describe(engine::ClassBuilder<MovingElevator>& c);

private:
  engine::Routine travel();
};
