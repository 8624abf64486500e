#pragma once

#include "engine/scene/component.h"

namespace ZnSDK {

// Starts the game-analytics client before its first frame. Where the phone asks for tracking
// authorization first, each of the four answers starts the client.
class GameAnalyticsScript : public engine::Component {
public:
  void start() override;
  void GameAnalyticsATTListenerNotDetermined();
  void GameAnalyticsATTListenerRestricted();
  void GameAnalyticsATTListenerDenied();
  void GameAnalyticsATTListenerAuthorized();
  static void describe(engine::ClassBuilder<GameAnalyticsScript>& c);
};

} // namespace ZnSDK
