/*
 * Keeps delayed method calls in a map sorted by due time and then by scheduling order, and runDue
 * works it off from the front. The method is looked up by name when the call is made, so a wrong
 * name fails there and not when the call is due.
 */
#include "engine/scene/timed_call_queue.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/class_info.h"
#include "engine/scene/clock.h"

namespace engine {

bool TimedCallQueue::invoke(Component& host, const std::string& method, double seconds) {
  return invokeRepeating(host, method, seconds, -1);
}

bool TimedCallQueue::invokeRepeating(Component& host, const std::string& method, double seconds,
                                     double rate) {
  const MethodInfo* m = host.classInfo().method(method);
  if (!m || m->kind != ArgKind::None) {
    log::error("invoke: " + host.classInfo().name + " has no method \"" + method +
               "\" without arguments");
    return false;
  }
  if (host.isDestroyed()) return false;
  // A negative delay counts as 0, and even then the call waits for a runDue pass.
  schedule({Ref<Component>(&host), m, m_clock.time() + std::max(0.0, seconds), rate, ++m_counter});
  return true;
}

void TimedCallQueue::schedule(Call call) {
  m_calls.emplace(std::make_pair(call.due, call.order), std::move(call));
}

void TimedCallQueue::cancel(Component& host, const std::string& method) {
  std::erase_if(m_calls, [&](auto& e) {
    return e.second.host.get() == &host && e.second.method->name == method;
  });
}

void TimedCallQueue::cancel(Component& host) {
  std::erase_if(m_calls, [&](auto& e) { return e.second.host.get() == &host; });
}

bool TimedCallQueue::isInvoking(const Component& host, const std::string& method) const {
  for (auto& [_, c] : m_calls)
    if (c.host.get() == &host && c.method->name == method) return true;
  return false;
}

bool TimedCallQueue::isInvoking(const Component& host) const {
  for (auto& [_, c] : m_calls)
    if (c.host.get() == &host) return true;
  return false;
}

void TimedCallQueue::runDue() {
  uint64_t passLimit = m_counter;
  double now = m_clock.time();
  // Searches again from the front after each call, because the called method may schedule or
  // cancel and so invalidate an iterator.
  while (!m_calls.empty()) {
    auto it = m_calls.begin();
    while (it != m_calls.end() && it->second.order > passLimit) ++it;
    if (it == m_calls.end() || it->first.first > now + 1e-9) break;
    Call call = std::move(it->second);
    m_calls.erase(it);
    Component* host = call.host.get();
    if (!host) continue;
    // The next round is queued before the method runs, so the method can cancel its own
    // repetition. It counts from the due time, not from now: due 1.0 with rate 0.5, run at 1.02,
    // gives 1.5.
    if (call.repeat > 0) {
      Call next = call;
      next.due = call.due + call.repeat;
      next.order = ++m_counter;
      schedule(std::move(next));
    }
    call.method->call(*host, MessageArg{});
  }
}

void TimedCallQueue::dropDead() {
  std::erase_if(m_calls, [](auto& e) { return !e.second.host; });
}

} // namespace engine
