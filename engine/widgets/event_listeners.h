#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Callbacks that code attaches to a widget event. A listener may add or remove listeners while
// the event runs; the change applies from the next invocation. Main thread only.
template <class... Args> class EventListeners {
public:
  using Fn = std::function<void(Args...)>;

  // Returns an id for removeListener.
  int addListener(Fn fn) {
    m_list.emplace_back(++m_ids, std::move(fn));
    return m_ids;
  }
  void removeListener(int id) {
    std::erase_if(m_list, [id](const auto& e) { return e.first == id; });
  }
  void removeAllListeners() { m_list.clear(); }
  int listenerCount() const { return static_cast<int>(m_list.size()); }
  void invoke(Args... args) const {
    auto copy = m_list;
    for (auto& [id, fn] : copy)
      if (fn) fn(args...);
  }

private:
  std::vector<std::pair<int, Fn>> m_list;
  int m_ids = 0;
};

} // namespace engine
