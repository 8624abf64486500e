#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"

namespace engine {
class Transform;
}

// What the touch looks on the rig's camera holder share: the angles, their limits and the
// smoothing, and the steps of a look (a finger's drag to a turn, the turn to the holder's
// rotation). Each look says when it steps and how its drag is scaled. Main thread only.
class TouchLook : public engine::Component {
public:
  // The settings' sensitivity, taken at the start.
  float sensitivity = 4, sensitivityAmt = 4;
  // The angles' limits (degrees), authored per holder.
  float minimumX = -360, maximumX = 360;
  float minimumY = -85, maximumY = 85;
  float rotationX = 0, rotationY = 0;
  // The pitch with the weapon's view climb, which the movement reads.
  float inputY = 0;
  float smoothSpeed = 0.35f;
  glm::quat originalRotation{1, 0, 0, 0};
  engine::Transform* myTransform = nullptr;
  float recoilX = 0, recoilY = 0;
  // The drag's factor.
  float xSS = 0;

  // The angle reduced modulo 360 keeping its sign, then clamped.
  static float ClampAngle(float angle, float min, float max);

  void awake() override;

  static void describe(engine::ClassBuilder<TouchLook>& c);

protected:
  TouchLook(float sensitivity, float xSS) : sensitivity(sensitivity), xSS(xSS) {}

  // The start-up both looks share: the settings' sensitivity and smoothing, the holder's
  // rotation as the origin, and a body that physics may not turn.
  void startLook();
  // One look step per finger down, or one for none, so that the smoothing goes on.
  static int lookSteps();
  // The yaw and pitch the finger at `touchIndex` asks for, its drag times `scale`; zero for a
  // finger left of the movement stick's bound or one that has not moved.
  static glm::vec2 dragTurn(int touchIndex, float scale);
  // Adds the turn (times the time scale) to the angles and clamps them.
  void addTurn(glm::vec2 turn);
  // Turns the holder towards the angles at `smooth` per 60 Hz frame, keeping it level.
  void smoothTurn(float smooth);
};
