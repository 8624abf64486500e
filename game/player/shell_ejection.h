#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/physics/collision.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {
class Transform;
}
class PlayerWeapons;

// A spent cartridge thrown out by a rig weapon: a physics shell carrying this component and a
// visible shell (`lerpShell`) that follows it smoothly. Both ride on the weapon until the
// player is steady, then fly free, clink on landing and are removed after `shellDuration`
// seconds. The weapon's shell step sets `playerObj`, `gunObj` and `lerpShell`. Main thread
// only.
class ShellEjection : public engine::Component {
public:
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::GameObject> gunObj;
  engine::Ref<engine::GameObject> lerpShell;
  glm::vec3 tempPos{0.0f};
  // Euler angles in degrees.
  glm::vec3 tempRot{0.0f};
  engine::Transform* myTransform = nullptr;
  engine::Transform* playerObjTransform = nullptr;
  engine::Transform* FPSMainTransform = nullptr;
  std::vector<engine::AudioClipRef> shellSounds;
  // Still riding on the weapon.
  bool parentState = true;
  // The landing sound is still to come.
  bool soundState = true;
  float rotateAmt = 0;
  float shellRotateUp = 0;
  float shellRotateSide = 0;
  float shellRemovalTime = 0;
  int shellDuration = 5;
  float startTime = 0;

  // Layer whose touch removes the shells at once.
  static constexpr int kRemovalLayer = 15;

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  static void describe(engine::ClassBuilder<ShellEjection>& c);

private:
  void removeBoth();
  void release();
  void detach();
  // The player stands on something that carries him (a platform he is parented to).
  bool riding() const;
  PlayerWeapons* weaponHolder() const;
};
