#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/callback_queue.h"
#include "engine/scene/world.h"

namespace engine {

class CallbackThread;

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther
};
std::string dependencyStatusName(DependencyStatus status);

struct AnalyticsParameter {
  std::string name;
  std::variant<double, long long, std::string> value;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  // "name" or "name(param=value, ...)".
  std::string toString() const;
};

// The simulated analytics client. The dependency check completes on the client's own callback
// thread at the world's completions step after its latency, with the scripted status (Available
// by default); the main thread waits for it. Every logged event is kept in order for tests and
// the runner's trace. Any thread may call it. The world owns it; reach it with
// World::get().service<AnalyticsClient>().
class AnalyticsClient : public System {
public:
  AnalyticsClient();
  ~AnalyticsClient() override;

  void checkDependencies(std::function<void(DependencyStatus)> onDone);
  void setDependencyStatus(DependencyStatus status);
  void setCheckLatency(double seconds);

  void setCollectionEnabled(bool enabled);
  bool collectionEnabled() const;
  // Seconds of inactivity after which a session ends; 30 minutes by default.
  void setSessionTimeout(double seconds);
  double sessionTimeout() const;

  void logEvent(const std::string& name);
  void logEvent(const std::string& name, const std::string& parameter, double value);
  void logEvent(const std::string& name, const std::string& parameter, long long value);
  void logEvent(const std::string& name, const std::string& parameter, int value);
  void logEvent(const std::string& name, const std::string& parameter, const std::string& value);
  void logEvent(const std::string& name, std::vector<AnalyticsParameter> parameters);
  std::vector<AnalyticsEvent> events() const;
  // Each logged event also goes to the debug log as "analytics: <event>".
  void setTrace(bool trace);

  void completions() override;
  void reset() override;

private:
  void record(AnalyticsEvent event);

  mutable std::mutex m_mutex;
  std::unique_ptr<CallbackThread> m_thread;
  CallbackQueue m_queue;
  DependencyStatus m_status = DependencyStatus::Available;
  double m_latency = 0.1;
  bool m_collection = false;
  double m_sessionTimeout = 1800;
  bool m_trace = false;
  std::vector<AnalyticsEvent> m_events;
};

} // namespace engine
