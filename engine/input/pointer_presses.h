#pragma once

#include <map>
#include <optional>
#include <utility>

namespace engine {

// The touches a UI layer took, one press per finger from down to up; what a press holds is the
// layer's own. Owned by the layer. Main thread only.
template <typename Press> class PointerPresses {
public:
  // Starts the press of a finger, replacing one that never ended.
  void begin(int fingerId, Press press) { m_presses[fingerId] = std::move(press); }

  // The press of a finger still down, else null.
  Press* find(int fingerId) {
    auto it = m_presses.find(fingerId);
    return it == m_presses.end() ? nullptr : &it->second;
  }

  // Ends the press of a finger and hands it back, if there was one.
  std::optional<Press> end(int fingerId) {
    auto it = m_presses.find(fingerId);
    if (it == m_presses.end()) return std::nullopt;
    Press press = std::move(it->second);
    m_presses.erase(it);
    return press;
  }

  void clear() { m_presses.clear(); }

private:
  std::map<int, Press> m_presses;
};

} // namespace engine
