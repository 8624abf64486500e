/*
 * Starts the game-analytics client, at once on most platforms but on an iPhone only after the
 * tracking question is answered. The answer passes through a switch to one of four methods, which
 * are also registered by name in describe. They all make the same initialize call, so the answer
 * decides when the client starts, not whether it does.
 */
#include "sdk/core/game_analytics_script.h"

#include "engine/platform/application.h"
#include "engine/platform/game_analytics_client.h"
#include "engine/scene/world.h"

namespace ZnSDK {

void GameAnalyticsScript::describe(engine::ClassBuilder<GameAnalyticsScript>& c) {
  c.method("GameAnalyticsATTListenerNotDetermined",
           &GameAnalyticsScript::GameAnalyticsATTListenerNotDetermined)
      .method("GameAnalyticsATTListenerRestricted",
              &GameAnalyticsScript::GameAnalyticsATTListenerRestricted)
      .method("GameAnalyticsATTListenerDenied",
              &GameAnalyticsScript::GameAnalyticsATTListenerDenied)
      .method("GameAnalyticsATTListenerAuthorized",
              &GameAnalyticsScript::GameAnalyticsATTListenerAuthorized);
}

void GameAnalyticsScript::start() {
  engine::GameAnalyticsClient& client = engine::World::get().service<engine::GameAnalyticsClient>();
  // Other platforms have no question to wait for, so the client is ready to use sooner there.
  if (engine::Application::platform() != engine::Application::Platform::IPhone) {
    client.initialize();
    return;
  }
  // The answer may come long after start has returned. The Ref lets the callback notice that the
  // component is gone, in which case the client is not started from here.
  engine::Ref<GameAnalyticsScript> self(this);
  client.requestTrackingAuthorization([self](engine::TrackingAuthorization answer) {
    auto* s = self.get();
    if (!s) return;
    // There is no default case, so a value outside these four would start nothing; a new answer
    // needs its own case.
    switch (answer) {
    case engine::TrackingAuthorization::NotDetermined:
      return s->GameAnalyticsATTListenerNotDetermined();
    case engine::TrackingAuthorization::Restricted:
      return s->GameAnalyticsATTListenerRestricted();
    case engine::TrackingAuthorization::Denied:
      return s->GameAnalyticsATTListenerDenied();
    case engine::TrackingAuthorization::Authorized:
      return s->GameAnalyticsATTListenerAuthorized();
    }
  });
}

void GameAnalyticsScript::GameAnalyticsATTListenerNotDetermined() {
  engine::World::get().service<engine::GameAnalyticsClient>().initialize();
}
void GameAnalyticsScript::GameAnalyticsATTListenerRestricted() {
  engine::World::get().service<engine::GameAnalyticsClient>().initialize();
}
// A refusal still starts the client, with the same call as Authorized and without passing the
// answer on.
void GameAnalyticsScript::GameAnalyticsATTListenerDenied() {
  engine::World::get().service<engine::GameAnalyticsClient>().initialize();
}
void GameAnalyticsScript::GameAnalyticsATTListenerAuthorized() {
  engine::World::get().service<engine::GameAnalyticsClient>().initialize();
}

} // namespace ZnSDK
