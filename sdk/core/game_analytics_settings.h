#pragma once

#include "engine/scene/component.h"

namespace ZnSDK {

// The game-analytics client's settings object, authored as the template "GameAnalytics" and
// created once by the kit's start-up.
class GameAnalyticsSettings : public engine::Component {
public:
  bool infoLogBuild = false;
  bool submitErrors = true;
  float sessionTimeoutSeconds = 20;
  static void describe(engine::ClassBuilder<GameAnalyticsSettings>& c);
};

} // namespace ZnSDK
