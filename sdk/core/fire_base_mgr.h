#pragma once

#include <atomic>

#include "sdk/core/fire_base_analytics.h"
#include "sdk/core/fire_base_remote_config.h"

class TestFirebase;

namespace ZnSDK {

// Starts the analytics and remote-configuration service once at kit start and remembers how
// its dependency check ended. One process-wide object; the flags may be read on any thread
// (the analytics front reads FirebaseInitialized under its own lock), everything else is main
// thread only.
class FireBaseMgr {
public:
  static FireBaseMgr& Instance();
  // The object back to its state at creation; the install and every test reset call it.
  static void resetStatics();

  // Runs the service's dependency check; its completion arrives on a client thread. The handler
  // is not kept: nothing fetches at start.
  void
  Init(RemoteConfig::FireBaseRemoteConfig::RemoteConfigFetchCallBack remoteConfigFetchCallBack);

  Analytics::FireBaseAnalytics& FireBaseAnalytics() { return m_FireBaseAnalytics; }
  RemoteConfig::FireBaseRemoteConfig& FireBaseRemoteConfig() { return m_FireBaseRemoteConfig; }
  // True once the dependency check has finished, whatever its result.
  bool FirebaseInitialized() const { return m_FirebaseInitialized.load(); }
  // True when the finished check reported the service available.
  bool FirebaseInitializedAvailable() const { return m_FirebaseInitializedAvailable.load(); }

  // Back to the state at creation (test resets).
  void Reset();

private:
  // The kit test scene's controller keeps one of its own.
  friend class ::TestFirebase;
  FireBaseMgr() = default;
  void onDependencyCheck(const std::string& statusName, bool available);

  Analytics::FireBaseAnalytics m_FireBaseAnalytics;
  RemoteConfig::FireBaseRemoteConfig m_FireBaseRemoteConfig;
  std::atomic<bool> m_FirebaseInitialized{false};
  std::atomic<bool> m_FirebaseInitializedAvailable{false};
};

} // namespace ZnSDK
