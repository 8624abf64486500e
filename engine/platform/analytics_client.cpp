/*
 * Keeps logged analytics events in memory and answers dependency checks after a set delay. The
 * logEvent() overloads all end in record(), which appends to the list under the mutex.
 * checkDependencies() puts its answer on the queue, and completions() hands what is due to the
 * callback thread. reset() restores the defaults but leaves tracing as it was.
 */
#include "engine/platform/analytics_client.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/platform/callback_thread.h"

namespace engine {
namespace {

double now() {
  return World::get().clock().unscaledTime();
}

} // namespace

std::string dependencyStatusName(DependencyStatus status) {
  // Indexed by enum value, so the names must keep the order of DependencyStatus.
  static constexpr const char* kNames[] = {"Available",
                                           "UnavailableDisabled",
                                           "UnavailableInvalid",
                                           "UnavailableMissing",
                                           "UnavailablePermission",
                                           "UnavailableUpdating",
                                           "UnavailableUpdaterequired",
                                           "UnavailableOther"};
  return kNames[static_cast<int>(status)];
}

std::string AnalyticsEvent::toString() const {
  if (parameters.empty()) return name;
  std::string out = name + "(";
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (i) out += ", ";
    out += parameters[i].name + "=";
    const auto& v = parameters[i].value;
    // std::to_string prints doubles with six decimals and integers plainly: a "win" event with
    // score 1.5 and level 3 reads "win(score=1.500000, level=3)".
    if (auto* d = std::get_if<double>(&v))
      out += std::to_string(*d);
    else if (auto* n = std::get_if<long long>(&v))
      out += std::to_string(*n);
    else
      out += std::get<std::string>(v);
  }
  return out + ")";
}

AnalyticsClient::AnalyticsClient() : m_thread(std::make_unique<CallbackThread>()) {}
AnalyticsClient::~AnalyticsClient() = default;

// Status and latency are copied at the call, so the setters affect only later checks, not one
// already waiting.
void AnalyticsClient::checkDependencies(std::function<void(DependencyStatus)> onDone) {
  DependencyStatus status;
  double latency;
  {
    std::lock_guard lock(m_mutex);
    status = m_status;
    latency = m_latency;
  }
  m_queue.schedule(now() + latency, [status, onDone = std::move(onDone)] {
    if (onDone) onDone(status);
  });
}

void AnalyticsClient::setDependencyStatus(DependencyStatus status) {
  std::lock_guard lock(m_mutex);
  m_status = status;
}

void AnalyticsClient::setCheckLatency(double seconds) {
  std::lock_guard lock(m_mutex);
  m_latency = seconds;
}

void AnalyticsClient::setCollectionEnabled(bool enabled) {
  std::lock_guard lock(m_mutex);
  m_collection = enabled;
}

bool AnalyticsClient::collectionEnabled() const {
  std::lock_guard lock(m_mutex);
  return m_collection;
}

void AnalyticsClient::setSessionTimeout(double seconds) {
  std::lock_guard lock(m_mutex);
  m_sessionTimeout = seconds;
}

double AnalyticsClient::sessionTimeout() const {
  std::lock_guard lock(m_mutex);
  return m_sessionTimeout;
}

void AnalyticsClient::record(AnalyticsEvent event) {
  bool trace;
  {
    std::lock_guard lock(m_mutex);
    trace = m_trace;
    m_events.push_back(event);
  }
  // Logged after the lock is released: m_mutex is not recursive, so it should not be held while
  // other code runs.
  if (trace) log::trace("analytics: " + event.toString());
}

void AnalyticsClient::logEvent(const std::string& name) {
  record({name, {}});
}

void AnalyticsClient::logEvent(const std::string& name, const std::string& parameter,
                               double value) {
  record({name, {{parameter, value}}});
}

void AnalyticsClient::logEvent(const std::string& name, const std::string& parameter,
                               long long value) {
  record({name, {{parameter, value}}});
}

// Without this overload an int argument would be ambiguous, since it converts equally well to
// double and to long long.
void AnalyticsClient::logEvent(const std::string& name, const std::string& parameter, int value) {
  logEvent(name, parameter, static_cast<long long>(value));
}

void AnalyticsClient::logEvent(const std::string& name, const std::string& parameter,
                               const std::string& value) {
  record({name, {{parameter, value}}});
}

void AnalyticsClient::logEvent(const std::string& name,
                               std::vector<AnalyticsParameter> parameters) {
  record({name, std::move(parameters)});
}

std::vector<AnalyticsEvent> AnalyticsClient::events() const {
  std::lock_guard lock(m_mutex);
  return m_events;
}

void AnalyticsClient::setTrace(bool trace) {
  std::lock_guard lock(m_mutex);
  m_trace = trace;
}

// Callbacks run on the callback thread; unlike the ad client, there is no switch to run them on
// the main thread.
void AnalyticsClient::completions() {
  m_thread->runAndWait(m_queue.takeDue(now()));
}

void AnalyticsClient::reset() {
  // Checks still waiting are dropped and their onDone is not called. The values below repeat the
  // member initialisers in the class and must match them.
  m_queue.clear();
  std::lock_guard lock(m_mutex);
  m_status = DependencyStatus::Available;
  m_latency = 0.1;
  m_collection = false;
  m_sessionTimeout = 1800;
  m_events.clear();
}

} // namespace engine
