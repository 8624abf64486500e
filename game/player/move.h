#pragma once

#include "engine/scene/component.h"

// The tracer of an opponent's shot (template GameResR::lineEf), created at the muzzle facing
// the aim point: it flies along its facing and plays a ricochet a moment later. Its template's
// DestroyEffect removes it. Main thread only.
class Move : public engine::Component {
public:
  float moveSpeed = 10;

  // Timed call "PlayRicochet".
  void PlayRicochet();

  void start() override;
  void update() override;
  static void describe(engine::ClassBuilder<Move>& c);
};
