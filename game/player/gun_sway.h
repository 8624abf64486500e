#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/peer.h"
#include "engine/scene/ref.h"

class FPSPlayer;
class FPSRigidBodyWalker;
class HorizontalBob;
class Ironsights;
class WeaponBehavior;

// Turns the object that carries the weapons with the view: it follows the look object's pitch
// and yaw with a slight lag, adds the gun's yaw and roll bob, and hands the look lag to
// Ironsights as `side` and `raise`, so the weapon trails a fast turn a little.
class GunSway : public engine::Component {
public:
  // The look object whose local angles are followed.
  engine::Ref<engine::GameObject> cameraObj;
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::GameObject> weaponObj;
  float dampSpeed = 0.001f;
  float dampVelocity1 = 0, dampVelocity2 = 0, dampVelocity6 = 0;
  // The look object's pitch (x) and yaw (y), and the roll to apply (z).
  glm::vec3 targetRotation{0.0f};
  // Smoothed pitch (x) and yaw (y).
  glm::vec3 targetRotation2{0.0f};
  float targetRotationRoll = 0;
  float zAxis1 = 0, zAxis2 = 0;
  float localSide = 0, localRaise = 0;
  // Limit and gain of the look lag; recomputed every frame.
  float swingAmt = 0.035f, swingSpeed = 9;
  float localRoll = 0;
  float rollSpeed = 0;
  float gunBobRoll = 10, gunBobYaw = 16;
  float swayAmount = 1, rollSwayAmount = 1;
  // Scene factors of the gun bob, limited to 0 .. 1.
  float walkBobYawAmount = 1, walkBobRollAmount = 1;
  float sprintBobYawAmount = 1, sprintBobRollAmount = 1;

  void start() override;
  void update() override;
  static void describe(engine::ClassBuilder<GunSway>& c);

private:
  // The rig's components read every frame, kept until the world's structure changes.
  engine::Peer<Ironsights> m_sights;
  engine::Peer<FPSRigidBodyWalker> m_walker;
  engine::Peer<FPSPlayer> m_fps;
  engine::Peer<HorizontalBob> m_hbob;
  engine::Peer<WeaponBehavior> m_gun;
};
