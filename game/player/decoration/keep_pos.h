#pragma once

#include "engine/scene/component.h"

// Holds its object at its parent's origin, once per frame.
class KeepPos : public engine::Component {
public:
  void update() override;
};
