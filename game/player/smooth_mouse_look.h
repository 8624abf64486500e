#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Transform;
}

// Touch look, on the rig's camera holder: every finger that moved at or right of the movement
// stick's bound turns yaw and pitch, and the holder turns smoothly towards the result. It also
// collects the weapon's view climb for the movement. Creating it places the player at the
// mission's start point. Once per frame, main thread only.
class SmoothMouseLook : public engine::Component {
public:
  float sensitivity = 4;
  float sensitivityAmt = 4;
  float minimumX = -360;
  float maximumX = 360;
  float minimumY = -85;
  float maximumY = 85;
  float rotationX = 0;
  float rotationY = 0;
  float inputY = 0;
  float smoothSpeed = 0.35f;
  glm::quat originalRotation{1, 0, 0, 0};
  engine::Transform* myTransform = nullptr;
  float recoilX = 0;
  float recoilY = 0;
  float xSS = 0.18f;

  static engine::Ref<SmoothMouseLook> smoothMouseLook;
  // No look component until a rig is created.
  static void resetStatics();

  // The angle reduced modulo 360 keeping its sign, then clamped.
  static float ClampAngle(float angle, float min, float max);
  void UpdateSmoothMouseLook2(int touchIndex);

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  static void describe(engine::ClassBuilder<SmoothMouseLook>& c);
};
