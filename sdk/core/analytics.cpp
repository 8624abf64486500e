/*
 * Builds event names, trims them and passes them to Firebase, or holds them while Firebase is not
 * ready. Held events wait in a list under a mutex and go out, oldest first, just before the next
 * event sent while analytics is enabled. Nothing flushes them on its own.
 */
#include "sdk/core/analytics.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/scene/world.h"
#include "sdk/core/fire_base_analytics.h"
#include "sdk/core/fire_base_mgr.h"

namespace ZnSDK::Analytics {

namespace {

// A static inside a function is made at first use, so events may come even from another file's
// static initialisers.
std::mutex& eventLock() {
  static std::mutex m;
  return m;
}

std::vector<std::string>& eventList() {
  static std::vector<std::string> list;
  return list;
}

std::atomic<bool> isEnableAnalytics{};

// Length in UTF-16 code units of the UTF-8 sequence that starts with `lead`, and its byte count.
std::pair<int, int> unitsOf(unsigned char lead) {
  if (lead < 0x80) return {1, 1};
  if ((lead & 0xE0) == 0xC0) return {1, 2};
  if ((lead & 0xF0) == 0xE0) return {1, 3};
  // These characters lie outside the basic plane and take a surrogate pair in UTF-16, hence two
  // units.
  if ((lead & 0xF8) == 0xF0) return {2, 4};
  return {1, 1}; // a stray byte counts as one character
}

} // namespace

// Cuts at a whole character, never inside one. If the limit were 4, "abc" plus a two-unit emoji
// would be cut to "abc", because 3 + 2 exceeds 4.
std::string Analytics::CheckEventNameLength(const std::string& name) {
  // Fast path: a short byte length cannot reach the limit.
  if (name.size() < static_cast<size_t>(kMaxNameLength) + 1) return name;
  int units = 0;
  size_t i = 0, cut = 0;
  bool over = false;
  while (i < name.size()) {
    auto [u, bytes] = unitsOf(static_cast<unsigned char>(name[i]));
    if (units + u > kMaxNameLength) {
      over = true;
      break;
    }
    units += u;
    // The clamp covers a sequence broken off at the end of the name.
    i = std::min(name.size(), i + bytes);
    cut = i;
  }
  return over ? name.substr(0, cut) : name;
}

// Sends the growing prefixes whose index is in startIn, and the full name exactly once. For {"a",
// "b", "c"} with {0} it sends "a" and "a_b_c"; listing 2 as well changes nothing.
void Analytics::Event(const std::vector<std::string>& strs, const std::vector<int>& startIn) {
  if (strs.empty()) return;
  auto listed = [&](int i) {
    return std::find(startIn.begin(), startIn.end(), i) != startIn.end();
  };
  std::string name;
  int last = static_cast<int>(strs.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    if (i > 0) name += "_";
    name += strs[i];
    if (listed(i)) Event(name);
  }
  if (!listed(last)) Event(name);
}

void Analytics::Event(const std::string& rawName) {
  std::string name = CheckEventNameLength(rawName);
  // Held through the sending as well, which keeps the order across threads. The mutex is not
  // recursive, so nothing called below may send an event through here.
  std::lock_guard guard(eventLock());
  if (!FireBaseMgr::Instance().FirebaseInitialized()) {
    eventList().push_back(std::move(name));
    return;
  }
  // An event that arrives while disabled is dropped, but those already held stay in the list.
  if (!isEnableAnalytics.load()) return;
  for (auto& held : eventList()) FireBaseAnalytics::Event(held);
  eventList().clear();
  FireBaseAnalytics::Event(name);
}

bool Analytics::IsEnableAnalytics() {
  return isEnableAnalytics.load();
}

void Analytics::SetIsEnableAnalytics(bool enabled) {
  isEnableAnalytics.store(enabled);
}

std::vector<std::string> Analytics::EventList() {
  std::lock_guard guard(eventLock());
  return eventList();
}

void Analytics::resetStatics() {
  std::lock_guard guard(eventLock());
  eventList().clear();
  isEnableAnalytics.store(true);
}

} // namespace ZnSDK::Analytics
