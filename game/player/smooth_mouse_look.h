#pragma once

#include "engine/scene/ref.h"
#include "game/player/touch_look.h"

// Touch look, on the rig's camera holder: every finger that moved at or right of the movement
// stick's bound turns yaw and pitch, and the holder turns smoothly towards the result. It also
// collects the weapon's view climb for the movement. Creating it places the player at the
// mission's start point. Once per frame, main thread only.
class SmoothMouseLook : public TouchLook {
public:
  using Base = TouchLook;

  SmoothMouseLook() : TouchLook(4, 0.18f) {}

  static engine::Ref<SmoothMouseLook> smoothMouseLook;
  // No look component until a rig is created.
  static void resetStatics();

  void UpdateSmoothMouseLook2(int touchIndex);

  void start() override;
  void update() override;
  void onDestroy() override;
  static void describe(engine::ClassBuilder<SmoothMouseLook>& c);
};
