#pragma once

#include <string>
#include <vector>

namespace ZnSDK::Analytics {

// The static front of every analytics event of the kit. Names are built from words joined by
// "_", cut to what the analytics service accepts, held back until the analytics service has
// finished its start (FireBaseMgr::FirebaseInitialized) and then handed on in order to
// FireBaseAnalytics.
//
// Any thread may send: the test of the started flag, the hold-back and the flush form one
// critical section under one lock, so no held event is lost or sent twice.
class Analytics {
public:
  // Longest name the service accepts, in UTF-16 code units.
  static constexpr int kMaxNameLength = 39;

  // Joins `strs` with "_" and sends the full name; each position listed in `startIn` also sends
  // the name built up to and including that word, at the moment it is reached.
  static void Event(const std::vector<std::string>& strs, const std::vector<int>& startIn = {});
  static void Event(const std::string& name);

  // `name` cut to its first 39 UTF-16 code units when it has 40 or more. A character that would
  // be split in half by the cut is dropped whole.
  static std::string CheckEventNameLength(const std::string& name);

  static bool IsEnableAnalytics();
  static void SetIsEnableAnalytics(bool enabled);

  // A copy of the events held back so far, in sending order.
  static std::vector<std::string> EventList();

  // Forgets held events and enables analytics again; the install and every test reset call it.
  static void resetStatics();
};

} // namespace ZnSDK::Analytics
