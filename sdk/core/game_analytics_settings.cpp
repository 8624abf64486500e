/*
 * Registers the three settings with the class builder under their member names; a new setting
 * needs its own line here.
 */
#include "sdk/core/game_analytics_settings.h"

#include "engine/scene/world.h"

namespace ZnSDK {

void GameAnalyticsSettings::describe(engine::ClassBuilder<GameAnalyticsSettings>& c) {
  c.field("infoLogBuild", &GameAnalyticsSettings::infoLogBuild)
      .field("submitErrors", &GameAnalyticsSettings::submitErrors)
      .field("sessionTimeoutSeconds", &GameAnalyticsSettings::sessionTimeoutSeconds);
}

} // namespace ZnSDK
