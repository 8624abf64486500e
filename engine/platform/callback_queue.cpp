/*
 * Holds callbacks under a mutex until takeDue() hands over those that are due; the caller runs
 * them after the lock is released, so a callback may schedule more.
 */
#include "engine/platform/callback_queue.h"

#include <algorithm>

namespace engine {

void CallbackQueue::schedule(double due, std::function<void()> fire) {
  std::lock_guard lock(m_mutex);
  m_entries.push_back({due, m_next++, std::move(fire)});
}

std::vector<std::function<void()>> CallbackQueue::takeDue(double now) {
  std::lock_guard lock(m_mutex);
  std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
    // Entries 0, 1 and 2 due at 2, 1 and 1 come out as 1, 2, 0.
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  auto split =
      std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.due > now; });
  std::vector<std::function<void()>> out;
  for (auto it = m_entries.begin(); it != split; ++it) out.push_back(std::move(it->fire));
  m_entries.erase(m_entries.begin(), split);
  return out;
}

size_t CallbackQueue::size() const {
  std::lock_guard lock(m_mutex);
  return m_entries.size();
}

void CallbackQueue::clear() {
  std::lock_guard lock(m_mutex);
  m_entries.clear();
}

} // namespace engine
