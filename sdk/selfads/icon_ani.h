#pragma once

#include <glm/glm.hpp>

#include "engine/animation/curve.h"
#include "engine/scene/component.h"

namespace ZnSDK::SelfAds {

// Makes a self-promotion icon pulse: its scale dips smoothly to minSize and back once per
// loopTime, on unscaled time, so the pulse goes on while the game is paused. Main thread only.
class IconAni : public engine::Component {
public:
  float maxSize = 1.0f;
  float minSize = 0.92f;
  float loopTime = 1.0f;
  float curTime = 0.0f;
  engine::Curve ani;
  glm::vec3 startSize{1.0f};

  void start() override;
  void update() override;
  static void describe(engine::ClassBuilder<IconAni>& c);
};

} // namespace ZnSDK::SelfAds
