#pragma once

#include "engine/scene/component.h"

// Keeps an object's aspect ratio on a screen that stretches the reference layout unevenly.
// Acts once, at its first update.
class SFY : public engine::Component {
public:
  void start() override;
  static void describe(engine::ClassBuilder<SFY>& c);
};
