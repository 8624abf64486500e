#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class Clock;
struct MethodInfo;

// Timed calls of a host's named methods (registered without arguments), due at a time of the
// clock's scaled time. Calls due at the same moment run in the order they were made: the queue is
// ordered by (due time, scheduling counter). A call ends when it has run (a repeating one is
// scheduled again first), when cancelled, or with its host. Owned by the world; main thread only.
class TimedCallQueue {
public:
  explicit TimedCallQueue(const Clock& clock) : m_clock(clock) {}
  TimedCallQueue(const TimedCallQueue&) = delete;
  TimedCallQueue& operator=(const TimedCallQueue&) = delete;

  // An unknown method, or one that takes an argument, logs an error and schedules nothing.
  bool invoke(Component& host, const std::string& method, double seconds);
  // Repeats every `rate` seconds after the first call; a rate of 0 or less calls once.
  bool invokeRepeating(Component& host, const std::string& method, double seconds, double rate);
  void cancel(Component& host, const std::string& method);
  void cancel(Component& host);
  bool isInvoking(const Component& host, const std::string& method) const;
  bool isInvoking(const Component& host) const;
  size_t size() const { return m_calls.size(); }

  // Frame step 7: runs the calls due by now. Calls made during the pass (a 0 s call from a timed
  // call, the next round of a repeating one) wait for the next pass.
  void runDue();
  // Forgets the calls whose host is gone (the end-of-frame free).
  void dropDead();
  // Test reset. The counter goes on, so order stays by scheduling across resets.
  void clear() { m_calls.clear(); }

private:
  struct Call {
    Ref<Component> host;
    const MethodInfo* method = nullptr;
    double due = 0;
    double repeat = -1;
    uint64_t order = 0;
  };
  void schedule(Call call);

  const Clock& m_clock;
  std::map<std::pair<double, uint64_t>, Call> m_calls;
  uint64_t m_counter = 0;
};

} // namespace engine
