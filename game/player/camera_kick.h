#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Transform;
}
class FPSRigidBodyWalker;
class Ironsights;
class FPSPlayer;

// On the rig's main camera: carries the camera and its holder along with the player's body,
// adds the head-bob offsets, lets kicks of the camera's local rotation settle, turns the rates
// that the camera's clips drive into rotation and dips the weapon on landing. Other rig parts
// find the player and the weapon holder through `playerObj` and `weaponObj`. The view step
// runs after all frame updates.
class CameraKick : public engine::Component {
public:
  engine::Ref<engine::GameObject> gun;
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::GameObject> weaponObj;
  engine::Transform* myTransform = nullptr;
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<Ironsights> IronsightsComponent;
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  float CameraYawAmt = 0;
  float CameraPitchAmt = 0;
  float CameraRollAmt = 0;
  glm::vec3 bobAngles{0.0f};
  float returnSpeed = 4;
  bool animState = false;
  bool landState = false;
  float landStartTime = 0;
  float landElapsedTime = 0;
  float landTime = 0.35f;
  float landAmt = 20;
  float landValue = 0;
  float gunDown = 0;
  float dampOriginX = 0;
  float dampOriginY = 0;
  glm::vec3 tempLerpPos{0.0f};
  engine::Transform* playerObjTransform = nullptr;
  engine::Transform* mainCameraTransform = nullptr;

  void start() override;
  void lateUpdate() override;
  static void describe(engine::ClassBuilder<CameraKick>& c);

private:
  void landingDip(float now, float dt);
};
