#pragma once

#include "engine/scene/component.h"

namespace engine {
class UiImage;
}

// Measures the screen against the 800x480 reference layout when created and publishes the two
// stretch factors that authored pixel values are multiplied by.
class AdjustGui : public engine::Component {
public:
  // 0 until the first AdjustGui is created; every later one rewrites them.
  static float xScale;
  static float yScale;

  // Scales an image's rectangle from the reference screen; square images and crosshair bars
  // ("Arm...") scale their height by xScale so they keep their proportions.
  static void AdjustImage(engine::UiImage& image);

  void awake() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<AdjustGui>& c);
};
