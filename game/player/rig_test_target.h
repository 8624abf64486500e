#pragma once

#include "engine/scene/component.h"

// The still target of the character-controller rig's own scene: it counts the hits that reach
// its root and never shoots back.
class RigTestTarget : public engine::Component {
public:
  int hits = 0;
  int headShots = 0;

  void ApplyDamage(bool headShot);
  static void describe(engine::ClassBuilder<RigTestTarget>& c);
};
