#pragma once

#include "engine/scene/world.h"

// Timed calls of a named method (registered without arguments) after scaled seconds. A new call
// never cancels a pending one; calls run while the host is disabled or its object inactive and
// end only by cancellation or the host's destruction.
namespace engine {

inline bool invoke(Component& host, const std::string& method, double seconds) {
  return World::get().timedCalls().invoke(host, method, seconds);
}
inline bool invokeRepeating(Component& host, const std::string& method, double seconds,
                            double rate) {
  return World::get().timedCalls().invokeRepeating(host, method, seconds, rate);
}
inline void cancelInvoke(Component& host, const std::string& method) {
  World::get().timedCalls().cancel(host, method);
}
inline void cancelInvoke(Component& host) {
  World::get().timedCalls().cancel(host);
}
inline bool isInvoking(const Component& host, const std::string& method) {
  return World::get().timedCalls().isInvoking(host, method);
}
inline bool isInvoking(const Component& host) {
  return World::get().timedCalls().isInvoking(host);
}

} // namespace engine
