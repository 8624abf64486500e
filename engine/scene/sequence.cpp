/*
 * Starts and stops coroutine sequences for components and settles who owns the coroutine frame. A
 * Routine owns its frame until start releases it; from there the world's sequence runner gets the
 * handle and the promise's state, and a SequenceState destroys the frame it holds. Each awaited
 * wait passes through await_transform to the runner before the coroutine suspends.
 */
#include "engine/scene/sequence.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/sequence_runner.h"
#include "engine/scene/world.h"

namespace engine {
SequenceState::~SequenceState() {
  if (handle) handle.destroy();
}

// Nothing is rethrown, so the exception stops here and the coroutine goes on to its final suspend
// point.
void Routine::promise_type::unhandled_exception() {
  log::error("sequence ended by an exception" +
             (state && !state->name.empty() ? " in \"" + state->name + "\"" : std::string()));
}

std::suspend_always Routine::promise_type::await_transform(Wait w) {
  // Without a runner no wait is recorded, but the coroutine still suspends.
  if (state && state->runner) state->runner->beginWait(*state, std::move(w));
  return {};
}

std::suspend_always Routine::promise_type::await_transform(RealSeconds& w) {
  return await_transform(wait::realSeconds(w.seconds()));
}

std::suspend_always Routine::promise_type::await_transform(const RealSeconds& w) {
  return await_transform(wait::realSeconds(w.seconds()));
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (m_handle) m_handle.destroy();
    m_handle = other.m_handle;
    other.m_handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (m_handle) m_handle.destroy();
}

Seq start(Component& host, Routine body) {
  return start(host, std::string(), std::move(body));
}

Seq start(Component& host, std::string name, Routine body) {
  auto h = body.release();
  if (!h) return Seq();
  if (host.isDestroyed() || !host.gameObject() || !host.gameObject()->activeInHierarchy()) {
    log::error("sequence \"" + name + "\" not started: " + host.classInfo().name + " on \"" +
               host.name() + "\" is inactive");
    // After release no Routine owns the frame, so this path has to destroy it or it leaks.
    h.destroy();
    return Seq();
  }
  return Seq(World::get().sequences().start(host, std::move(name), h, h.promise().state));
}

bool start(Component& host, const std::string& routineName) {
  const RoutineInfo* r = host.classInfo().routine(routineName);
  if (!r) {
    log::error("sequence: " + host.classInfo().name + " has no sequence named \"" + routineName +
               "\"");
    return false;
  }
  r->start(host);
  return true;
}

void startNamedRoutine(Component& host, const std::string& name, Routine body) {
  start(host, name, std::move(body));
}

void stop(const Seq& seq) {
  if (seq.state()) World::get().sequences().stop(*seq.state());
}

void stop(Component& host, const std::string& name) {
  World::get().sequences().stop(host, &name);
}

void stopAll(Component& host) {
  // A null name stands for every sequence of the host, where the named stop passes a pointer to
  // one name.
  World::get().sequences().stop(host, nullptr);
}

} // namespace engine
