#pragma once

#include "engine/scene/ref.h"
#include "game/player/touch_look.h"

// The older touch look, stepped once per physics step: the same drag-to-turn as
// SmoothMouseLook without its view climb and `xSS` factor. It runs only where a scene's
// camera holder carries it in place of SmoothMouseLook.
class SmoothMouseLookOld : public TouchLook {
public:
  using Base = TouchLook;

  // `xSS` is set at the first update; no live step reads it.
  SmoothMouseLookOld() : TouchLook(0.5f, 0) {}

  static engine::Ref<SmoothMouseLookOld> smoothMouseLook;
  static void resetStatics();

  // One old look step for touch index i.
  void UpdateSmoothMouseLook(int touchIndex);

  void start() override;
  void fixedUpdate() override;
  void onDestroy() override;
  static void describe(engine::ClassBuilder<SmoothMouseLookOld>& c);
};
