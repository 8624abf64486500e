#pragma once

#include "engine/scene/component.h"

// Scales the particle effect on its object to the screen: sizes and speeds are authored in
// 1/800 of the reference width. Acts once, at its first update.
class EffectAdapte : public engine::Component {
public:
  void start() override;
  static void describe(engine::ClassBuilder<EffectAdapte>& c);
};
