#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Transform;
}

// The older touch look, stepped once per physics step: the same drag-to-turn as
// SmoothMouseLook without its view climb and `xSS` factor. It runs only where a scene's
// camera holder carries it in place of SmoothMouseLook.
class SmoothMouseLookOld : public engine::Component {
public:
  float sensitivity = 0.5f;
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
  // Set at the first update; no live step reads it.
  float xSS = 0;

  static engine::Ref<SmoothMouseLookOld> smoothMouseLook;
  static void resetStatics();

  // One old look step for touch index i.
  void UpdateSmoothMouseLook(int touchIndex);

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void onDestroy() override;
  static void describe(engine::ClassBuilder<SmoothMouseLookOld>& c);
};
