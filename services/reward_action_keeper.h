#pragma once

#include "engine/scene/world.h"

// The extra action of a rewarded request belongs to the screen that asked; once that scene
// goes, a late reward must not call into it. A built-in system of the world. Main thread only.
class RewardActionKeeper : public engine::System {
public:
  void sceneUnloading() override;
};
