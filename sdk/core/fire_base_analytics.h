#pragma once

#include <string>

namespace ZnSDK::Analytics {

// The analytics back end. Name-only events are written to the debug log on the main thread,
// through the dispatcher, in posting order; nothing else reaches the analytics client for them.
// Held by FireBaseMgr; its operations may be called from any thread.
class FireBaseAnalytics {
public:
  // Switches the analytics client's collection on with a 30-minute session time-out. Called once
  // the analytics service has reported itself available.
  void InitializeFirebase();

  // Logs " Event: " and the name with every "." replaced by "_". An empty name writes nothing.
  static void Event(const std::string& name);

  // Session time-out handed to the analytics client, in seconds.
  static constexpr int kSessionTimeoutSeconds = 30 * 60;
};

} // namespace ZnSDK::Analytics
