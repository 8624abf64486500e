/*
 * Configures the analytics client once the service is available, and separately writes event names
 * to the log by way of the main-thread dispatcher's update queue.
 */
#include "sdk/core/fire_base_analytics.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/analytics_client.h"
#include "sdk/core/orvan_thread.h"

namespace ZnSDK::Analytics {

void FireBaseAnalytics::InitializeFirebase() {
  engine::log::info("Firebase: Initialize Analytics");
  engine::AnalyticsClient& client = engine::World::get().service<engine::AnalyticsClient>();
  client.setCollectionEnabled(true);
  client.setSessionTimeout(kSessionTimeoutSeconds);
}

void FireBaseAnalytics::Event(const std::string& name) {
  // The action runs later, when the caller's string may be gone, so the name is captured by copy.
  Tools::OrvanThread::executeInUpdate([name] {
    if (name.empty()) return;
    std::string shown = name;
    std::replace(shown.begin(), shown.end(), '.', '_');
    engine::log::info(" Event: " + shown);
  });
}

} // namespace ZnSDK::Analytics
