#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class Animation;
}

// The arms-and-gun model of the character-controller rig: plays the clip the rig asks for by
// message ("draw", "reload", "shoot1"), sets how fast the current gun may fire from the length
// of its firing clip, times the shell inserts and the grenade throw, and tells the rig by
// "setShoot" (upwards) when a clip it waits for has ended. Sits beside the model's clip
// animation.
class WeaponAnimR : public engine::Component {
public:
  // True while no "setShoot" is due.
  bool bShoot = true;

  void draw();
  void reload();
  void shoot1();
  void PullinBomb();
  void throwBomb();
  void DeployBomb();
  void m3Insert();
  void m3draw();
  void shootFast();
  void idle();
  // Receivers that accept these messages and do nothing.
  void shoot1Loop() {}
  void shootEmpty() {}
  void BoltpullSound() {}

  void awake() override;
  void update() override;
  static void describe(engine::ClassBuilder<WeaponAnimR>& c);

protected:
  // Seconds between shots for a "shoot1" clip of that length.
  virtual float shootingIntervalFor(float clipLength) const;

private:
  engine::Animation* animation() const;
  // Sets the clip's speed to 1 and plays it.
  void playAtSpeedOne(const char* clip);
};
