#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/callback_queue.h"
#include "engine/platform/task.h"
#include "engine/scene/world.h"

namespace engine {

enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
std::string fetchStatusName(FetchStatus status);

struct RemoteConfigInfo {
  FetchStatus lastStatus = FetchStatus::Success;
  FetchFailureReason failureReason = FetchFailureReason::Invalid;
  // Milliseconds since the epoch; 0 before any.
  long long throttledEndTime = 0;
  long long fetchTime = 0;
};

// How the next fetches end.
struct FetchScript {
  Task::State end = Task::State::Completed;
  FetchStatus status = FetchStatus::Success;
  FetchFailureReason reason = FetchFailureReason::Invalid;
  // For a throttled failure: how long the throttle lasts after the fetch.
  double throttleSeconds = 3600;
  double latency = 0.2;
};

// The simulated remote-configuration client. The "server" values come from a JSON file or a
// test; a successful fetch takes them, activate makes them readable. Tasks finish on the main
// thread at the world's completions step after the script's latency. Main thread only. The
// world owns it; reach it with World::get().service<RemoteConfig>().
class RemoteConfig : public System {
public:
  std::shared_ptr<Task> fetch(double cacheAgeSeconds = 0);
  RemoteConfigInfo info() const { return m_info; }
  // Completed with "true" when the active values changed.
  std::shared_ptr<Task> activate();
  // The active value as text; empty when there is none.
  std::string getValue(const std::string& key) const;

  void setServerValues(std::map<std::string, std::string> values);
  // A JSON object; strings are kept as they are, other values as their JSON text. False (with an
  // error line) when unreadable.
  bool loadServerValues(const std::string& path);
  void setFetchScript(const FetchScript& script) { m_script = script; }
  const std::vector<std::string>& calls() const { return m_calls; }

  void completions() override;
  void reset() override;

private:
  // The clock of the simulated device, in milliseconds since the epoch.
  long long nowMs() const;

  CallbackQueue m_queue;
  FetchScript m_script;
  RemoteConfigInfo m_info;
  std::map<std::string, std::string> m_server;
  std::map<std::string, std::string> m_fetched;
  std::map<std::string, std::string> m_active;
  bool m_hasFetched = false;
  std::vector<std::string> m_calls;
};

} // namespace engine
