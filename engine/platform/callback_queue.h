#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Callbacks due at a time of the driven clock, for the simulated clients. Any thread may
// schedule; the owner takes the due ones, in time then scheduling order, at its frame step.
class CallbackQueue {
public:
  void schedule(double due, std::function<void()> fire);
  std::vector<std::function<void()>> takeDue(double now);
  size_t size() const;
  void clear();

private:
  struct Entry {
    double due;
    unsigned long order;
    std::function<void()> fire;
  };
  mutable std::mutex m_mutex;
  std::vector<Entry> m_entries;
  unsigned long m_next = 0;
};

} // namespace engine
