#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/task.h"

namespace ZnSDK::RemoteConfig {

// The remote-configuration side of the analytics service: fetch, activate and read values.
// Main thread only; the client continues its fetch and activation on the main thread.
class FireBaseRemoteConfig {
public:
  // The client's last-fetch status.
  enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
  using RemoteConfigFetchCallBack = std::function<void(LastFetchStatus)>;

  // Starts a fetch that always goes to the server; the callback hears the status. The task is
  // done once the fetch's completion (and, after a success, the activation) has run.
  std::shared_ptr<engine::Task> FetchDataAsync(RemoteConfigFetchCallBack remoteConfigFetchCallBack);

  // The remote value of `key` as text; `defaultValue` when the client has none or an empty one.
  // An absent default stands for "no default": the result is then absent too.
  std::optional<std::string> GetValue(const std::string& key,
                                      std::optional<std::string> defaultValue = std::nullopt);

  const std::string& Key() const { return m_Key; }

  void Reset();

  static std::string ToString(LastFetchStatus status);

private:
  void FetchComplete(const engine::Task& fetchTask, const std::shared_ptr<engine::Task>& done);

  RemoteConfigFetchCallBack m_RemoteConfigFetchCallBack;
  std::string m_Key;
};

} // namespace ZnSDK::RemoteConfig
