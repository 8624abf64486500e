#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace engine {

class Routine;
class SequenceRunner;

enum class WaitKind { None, NextFrame, EndOfFrame, PhysicsStep, Seconds, RealSeconds, Until };

// One running step-by-step sequence. Owned by its runner's list and by Seq handles.
struct SequenceState {
  SequenceRunner* runner = nullptr; // the one that started it and stamps its waits
  Ref<Component> host;
  Component* hostRaw = nullptr;
  std::string name;
  std::coroutine_handle<> handle;
  WaitKind wait = WaitKind::None;
  double due = 0;
  int64_t frame = 0;
  uint64_t serial = 0;
  std::function<bool()> until;
  bool done = false;
  bool stopped = false;
  bool running = false;
  ~SequenceState();
};

// What a sequence body awaits. Build one with the functions of engine::wait.
struct Wait {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0;
  std::function<bool()> until;
};

// A reusable wait of real (unscaled) seconds; each await restarts it.
class RealSeconds {
public:
  explicit RealSeconds(double seconds) : m_seconds(seconds) {}
  double seconds() const { return m_seconds; }

private:
  double m_seconds;
};

// The coroutine type of a sequence body: `engine::Routine Blink() { co_await wait::seconds(1); }`.
// Nothing runs until it is started on a host with engine::start.
class Routine {
public:
  struct promise_type {
    SequenceState* state = nullptr;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    std::suspend_always await_transform(Wait w);
    std::suspend_always await_transform(RealSeconds& w);
    std::suspend_always await_transform(const RealSeconds& w);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to the scheduler.
  std::coroutine_handle<promise_type> release() {
    auto h = m_handle;
    m_handle = {};
    return h;
  }

private:
  explicit Routine(std::coroutine_handle<promise_type> h) : m_handle(h) {}
  std::coroutine_handle<promise_type> m_handle;
};

// Handle to a started sequence; empty when it could not start.
class Seq {
public:
  Seq() = default;
  explicit Seq(std::shared_ptr<SequenceState> s) : m_state(std::move(s)) {}
  bool valid() const { return m_state != nullptr; }
  bool isDone() const { return !m_state || m_state->done; }
  explicit operator bool() const { return !isDone(); }
  const std::shared_ptr<SequenceState>& state() const { return m_state; }

private:
  std::shared_ptr<SequenceState> m_state;
};

// Starts a sequence on `host` (any component, not only the caller). Its first segment runs
// here, up to the first wait. It ends when the body returns, when stopped, or when the host is
// destroyed or its object deactivated; disabling the component does not stop it. Starting on
// an inactive object logs an error and starts nothing.
Seq start(Component& host, Routine body);
Seq start(Component& host, std::string name, Routine body);
// Starts the host's sequence body registered under that name (ClassBuilder::routine); an
// unknown name logs an error and starts nothing.
bool start(Component& host, const std::string& routineName);
// The named start used by ClassBuilder::routine.
void startNamedRoutine(Component& host, const std::string& name, Routine body);
void stop(const Seq& seq);
// All sequences of that name on the host.
void stop(Component& host, const std::string& name);
void stopAll(Component& host);

namespace wait {
inline Wait nextFrame() {
  return {WaitKind::NextFrame, 0, {}};
}
inline Wait endOfFrame() {
  return {WaitKind::EndOfFrame, 0, {}};
}
inline Wait nextPhysicsStep() {
  return {WaitKind::PhysicsStep, 0, {}};
}
// Scaled seconds; 0 resumes in the next frame.
inline Wait seconds(double s) {
  return {WaitKind::Seconds, s, {}};
}
inline Wait realSeconds(double s) {
  return {WaitKind::RealSeconds, s, {}};
}
// Checked once per frame from the next frame on.
inline Wait until(std::function<bool()> done) {
  return {WaitKind::Until, 0, std::move(done)};
}
// Any operation with isDone(): a scene load, a web request, another sequence.
template <class Op> Wait until(std::shared_ptr<Op> op) {
  return until([op] { return op->isDone(); });
}
inline Wait until(Seq seq) {
  return until([seq] { return seq.isDone(); });
}
} // namespace wait

} // namespace engine
