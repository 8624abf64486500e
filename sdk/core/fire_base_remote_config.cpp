/*
 * Fetches remote values, activates them and reads them one key at a time. FetchDataAsync stores
 * the callback and returns its own task; FetchComplete later reads the client's last status, tells
 * the callback and finishes that task. After a success both steps wait for the activation, so the
 * callback can already read the new values. GetValue is independent of this path and returns what
 * the client holds at that moment.
 */
#include "sdk/core/fire_base_remote_config.h"

#include "engine/core/log.h"
#include "engine/platform/remote_config.h"
#include "sdk/core/analytics.h"
#include "sdk/core/event_words.h"

namespace ZnSDK::RemoteConfig {

namespace {

void event(const std::vector<std::string>& words, const std::vector<int>& startIn = {}) {
  Analytics::Analytics::Event(words, startIn);
}

} // namespace

std::string FireBaseRemoteConfig::ToString(LastFetchStatus status) {
  switch (status) {
  case LastFetchStatus::Success:
    return "Success";
  case LastFetchStatus::Failure:
    return "Failure";
  case LastFetchStatus::Pending:
    return "Pending";
  }
  // Reached only by a number outside the enum, which is returned as its digits.
  return std::to_string(static_cast<int>(status));
}

std::shared_ptr<engine::Task>
FireBaseRemoteConfig::FetchDataAsync(RemoteConfigFetchCallBack remoteConfigFetchCallBack) {
  engine::log::info("Firebase: Fetching data...");
  // The ZnSDK:: prefix is required: inside this class a plain ToString finds the static member for
  // LastFetchStatus, which hides the overloads for event words.
  event({ZnSDK::ToString(EventType::Firebase), ZnSDK::ToString(FirebaseEnum::FetchData)});
  m_RemoteConfigFetchCallBack = std::move(remoteConfigFetchCallBack);
  // A task separate from the client's fetch task, because the caller's wait must also cover the
  // callback and the activation.
  auto done = std::make_shared<engine::Task>();
  engine::World::get().service<engine::RemoteConfig>().fetch(0)->continueWith(
      [this, done](const engine::Task& fetchTask) { FetchComplete(fetchTask, done); });
  return done;
}

void FireBaseRemoteConfig::FetchComplete(const engine::Task& fetchTask,
                                         const std::shared_ptr<engine::Task>& done) {
  engine::log::info("Firebase: FetchComplete");
  // These tests choose a log line and nothing else; the status in the client's info decides what
  // happens next.
  if (fetchTask.isCancelled())
    engine::log::info("Firebase: Fetch canceled.");
  else if (fetchTask.isFaulted())
    engine::log::info("Firebase: Fetch encountered an error.");
  else if (fetchTask.isCompleted())
    engine::log::info("Firebase: Fetch completed successfully!");

  engine::RemoteConfig& client = engine::World::get().service<engine::RemoteConfig>();
  engine::RemoteConfigInfo info = client.info();
  std::string statusName = engine::fetchStatusName(info.lastStatus);
  engine::log::info("Firebase LastFetchStatus: " + statusName);
  // Sends "Firebase_FetchData_FetchComplete" and then the same name with the status. The words
  // before the status take 33 characters, so the limit of 39 keeps six of the status: "Success"
  // would be sent as "Succes".
  event({ZnSDK::ToString(EventType::Firebase), ZnSDK::ToString(FirebaseEnum::FetchData),
         "FetchComplete", statusName},
        {2});
  // Copied because the activation ends later, when another fetch may have replaced the member or
  // Reset may have cleared it.
  auto callBack = m_RemoteConfigFetchCallBack;
  switch (info.lastStatus) {
  case engine::FetchStatus::Success:
    client.activate()->continueWith([callBack, info, done](const engine::Task&) {
      engine::log::info("Firebase: Remote data loaded and ready (last fetch time " +
                        std::to_string(info.fetchTime) + ").");
      if (callBack) callBack(LastFetchStatus::Success);
      done->finish(engine::Task::State::Completed);
    });
    // Returning here skips the finish at the end, which would otherwise mark the task done before
    // the activation has run.
    return;
  case engine::FetchStatus::Failure:
    if (info.failureReason == engine::FetchFailureReason::Throttled)
      engine::log::info("Firebase: Fetch throttled until " + std::to_string(info.throttledEndTime));
    else if (info.failureReason == engine::FetchFailureReason::Error)
      engine::log::info("Firebase: Fetch failed for unknown reason");
    if (callBack) callBack(LastFetchStatus::Failure);
    break;
  case engine::FetchStatus::Pending:
    engine::log::info("Firebase: Latest Fetch call still pending.");
    if (callBack) callBack(LastFetchStatus::Pending);
    break;
  }
  // The task ends as Completed after a failed or pending fetch too, so the outcome must be taken
  // from the callback, not from the task.
  done->finish(engine::Task::State::Completed);
}

std::optional<std::string> FireBaseRemoteConfig::GetValue(const std::string& key,
                                                          std::optional<std::string> defaultValue) {
  // The key becomes the last word of the event name. "Firebase_GetValue_" takes 18 characters, so
  // at most 21 of the key are sent.
  event({ZnSDK::ToString(EventType::Firebase), ZnSDK::ToString(FirebaseEnum::GetValue), key}, {1});
  m_Key = key;
  std::string value = engine::World::get().service<engine::RemoteConfig>().getValue(key);
  // An empty text counts as no value, so a key set remotely to "" also yields the default.
  std::optional<std::string> result =
      value.empty() ? std::move(defaultValue) : std::optional(value);
  engine::log::info("Firebase: Fetching Data: " + result.value_or(""));
  return result;
}

void FireBaseRemoteConfig::Reset() {
  // A fetch already running is not cancelled; its completion finds an empty callback, skips the
  // call and still finishes the task.
  m_RemoteConfigFetchCallBack = nullptr;
  m_Key.clear();
}

} // namespace ZnSDK::RemoteConfig
