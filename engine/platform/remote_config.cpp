/*
 * Simulates remote configuration in two stages: a successful fetch copies the server values into a
 * fetched set, and activate copies that set into the active one, which is the set getValue reads.
 * Both calls return a Task at once and do their work from the queue when completions finds it due
 * on the world's unscaled clock. A reset empties the queue together with the values, so tasks
 * still waiting at that point are not finished by it.
 */
#include "engine/platform/remote_config.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace engine {
namespace {

// 2026-01-01T00:00:00Z: the simulated device's clock starts there.
constexpr long long kEpochStartMs = 1767225600000LL;

double now() {
  return World::get().clock().unscaledTime();
}

} // namespace

std::string fetchStatusName(FetchStatus status) {
  switch (status) {
  case FetchStatus::Success:
    return "Success";
  case FetchStatus::Failure:
    return "Failure";
  case FetchStatus::Pending:
    return "Pending";
  }
  return "";
}

long long RemoteConfig::nowMs() const {
  // Fractions of a millisecond are cut off: 1.5 seconds on the clock give kEpochStartMs + 1500.
  return kEpochStartMs + static_cast<long long>(now() * 1000);
}

std::shared_ptr<Task> RemoteConfig::fetch(double cacheAgeSeconds) {
  m_calls.push_back("fetch " + std::to_string(static_cast<long long>(cacheAgeSeconds)));
  auto task = std::make_shared<Task>();
  // Copied, so a script set later affects only later fetches.
  FetchScript s = m_script;
  m_queue.schedule(now() + s.latency, [this, task, s] {
    m_info.lastStatus = s.status;
    // A script can pair any status with any end, so values are taken only when both report
    // success. They are the server values of this moment, not of the call to fetch.
    if (s.status == FetchStatus::Success && s.end == Task::State::Completed) {
      m_fetched = m_server;
      m_hasFetched = true;
      m_info.fetchTime = nowMs();
    } else if (s.status == FetchStatus::Failure) {
      m_info.failureReason = s.reason;
      // With the default of 3600 seconds the throttle ends 3600000 ms after this step.
      if (s.reason == FetchFailureReason::Throttled)
        m_info.throttledEndTime = nowMs() + static_cast<long long>(s.throttleSeconds * 1000);
    }
    task->finish(s.end, s.end == Task::State::Completed ? "true" : "",
                 s.end == Task::State::Faulted ? "fetch failed" : "");
  });
  return task;
}

std::shared_ptr<Task> RemoteConfig::activate() {
  m_calls.push_back("activate");
  auto task = std::make_shared<Task>();
  m_queue.schedule(now(), [this, task] {
    // Compared before the copy, since afterwards the two sets would be equal. Without a successful
    // fetch the active values stay and the result is "false".
    bool changed = m_hasFetched && m_fetched != m_active;
    if (m_hasFetched) m_active = m_fetched;
    task->finish(Task::State::Completed, changed ? "true" : "false");
  });
  return task;
}

std::string RemoteConfig::getValue(const std::string& key) const {
  auto it = m_active.find(key);
  return it == m_active.end() ? std::string() : it->second;
}

void RemoteConfig::setServerValues(std::map<std::string, std::string> values) {
  m_server = std::move(values);
}

bool RemoteConfig::loadServerValues(const std::string& path) {
  auto text = Files::readAllText(path);
  if (!text) return false;
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    log::error("remote config: " + path + " is not a JSON object");
    return false;
  }
  std::map<std::string, std::string> values;
  for (auto& [k, v] : j.items()) values[k] = v.is_string() ? v.get<std::string>() : v.dump();
  // Replaces the whole set, so keys that the file lacks are gone from the server values.
  m_server = std::move(values);
  return true;
}

void RemoteConfig::completions() {
  for (auto& f : m_queue.takeDue(now())) f();
}

void RemoteConfig::reset() {
  m_queue.clear();
  m_script = FetchScript();
  m_info = RemoteConfigInfo();
  m_server.clear();
  m_fetched.clear();
  m_active.clear();
  m_hasFetched = false;
  m_calls.clear();
}

} // namespace engine
