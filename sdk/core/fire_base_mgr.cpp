/*
 * Runs the service's dependency check and publishes its outcome through two atomic flags: one for
 * finished, one for available. Init starts the check on the caller's thread, and onDependencyCheck
 * receives the answer on a client thread, sets the flags and sends the closing event.
 */
#include "sdk/core/fire_base_mgr.h"

#include "engine/core/log.h"
#include "engine/platform/analytics_client.h"
#include "engine/scene/world.h"
#include "sdk/core/analytics.h"
#include "sdk/core/event_words.h"

namespace ZnSDK {

FireBaseMgr& FireBaseMgr::Instance() {
  // Created on first use from whichever thread; the function-local static makes that safe.
  static FireBaseMgr mgr;
  return mgr;
}

void FireBaseMgr::Init(RemoteConfig::FireBaseRemoteConfig::RemoteConfigFetchCallBack) {
  // The test is for availability, not for a finished check, so calling Init again after a failed
  // check repeats it.
  if (m_FirebaseInitializedAvailable.load()) return;
  engine::log::info("Firebase: Initialize");
  Analytics::Analytics::Event({ToString(EventType::InitSDK), ToString(InitSDKEnum::InitFirebase)});
  engine::World::get().service<engine::AnalyticsClient>().checkDependencies(
      [this](engine::DependencyStatus status) {
        onDependencyCheck(engine::dependencyStatusName(status),
                          status == engine::DependencyStatus::Available);
      });
}

// The finished flag is set first, even on failure, because the analytics front holds names back
// while it is false; the event sent at the end therefore already finds it true.
void FireBaseMgr::onDependencyCheck(const std::string& statusName, bool available) {
  // Client thread: flags, log lines and one event, all of which are safe off the main thread.
  m_FirebaseInitialized.store(true);
  if (!available) {
    engine::log::info("Firebase: Could not resolve all Firebase dependencies: " + statusName);
    m_FirebaseInitializedAvailable.store(false);
  } else {
    engine::log::info("Firebase: Available");
    m_FirebaseInitializedAvailable.store(true);
    m_FireBaseAnalytics.InitializeFirebase();
  }
  Analytics::Analytics::Event(
      {ToString(EventType::InitSDK), ToString(InitSDKEnum::InitFirebase), statusName});
}

void FireBaseMgr::resetStatics() {
  Instance().Reset();
}

void FireBaseMgr::Reset() {
  // With this flag false again, new events are held back until the next check ends. The analytics
  // member has no fields, so it needs no reset.
  m_FirebaseInitialized.store(false);
  m_FirebaseInitializedAvailable.store(false);
  m_FireBaseRemoteConfig.Reset();
}

} // namespace ZnSDK
