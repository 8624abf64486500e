#include "engine/scene/sequence.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
uint64_t g_waitSerial = 0;
} // namespace

SequenceState::~SequenceState() {
  if (handle) handle.destroy();
}

void Routine::promise_type::unhandled_exception() {
  log::error("sequence ended by an exception" +
             (state && !state->name.empty() ? " in \"" + state->name + "\"" : std::string()));
}

std::suspend_always Routine::promise_type::await_transform(Wait w) {
  if (state) {
    World& world = World::get();
    state->wait = w.kind;
    state->frame = world.clock().frameCount();
    state->serial = ++g_waitSerial;
    state->until = std::move(w.until);
    if (w.kind == WaitKind::Seconds)
      state->due = world.clock().time() + w.seconds;
    else if (w.kind == WaitKind::RealSeconds)
      state->due = world.clock().unscaledTime() + w.seconds;
  }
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
    h.destroy();
    return Seq();
  }
  return Seq(World::get().startSequence(host, std::move(name), h, h.promise().state));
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
  if (seq.state()) World::get().stopSequence(*seq.state());
}

void stop(Component& host, const std::string& name) {
  World::get().stopSequences(host, &name);
}

void stopAll(Component& host) {
  World::get().stopSequences(host, nullptr);
}

// ---------------------------------------------------------------- world side

std::shared_ptr<SequenceState> World::startSequence(Component& host, std::string name,
                                                    std::coroutine_handle<> body,
                                                    SequenceState*& slot) {
  auto s = std::make_shared<SequenceState>();
  s->host = Ref<Component>(&host);
  s->hostRaw = &host;
  s->name = std::move(name);
  s->handle = body;
  slot = s.get();
  ++host.m_runningSequences;
  m_sequences.push_back(s);
  resume(*s);
  return s;
}

void World::resume(SequenceState& s) {
  if (s.done || !s.handle) return;
  s.wait = WaitKind::None;
  s.running = true;
  s.handle.resume();
  s.running = false;
  if (s.stopped || s.handle.done()) finishSequence(s);
}

void World::finishSequence(SequenceState& s) {
  if (s.done) return;
  s.done = true;
  if (s.handle) {
    s.handle.destroy();
    s.handle = {};
  }
  s.until = nullptr;
  if (s.hostRaw && s.host)
    --s.hostRaw->m_runningSequences;
  else if (s.hostRaw && s.hostRaw->m_runningSequences > 0 && s.hostRaw->alive())
    --s.hostRaw->m_runningSequences;
}

void World::stopSequence(SequenceState& s) {
  if (s.done) return;
  if (s.running) {
    // Ends when it next suspends; its frame cannot be destroyed while it runs.
    s.stopped = true;
    return;
  }
  finishSequence(s);
}

void World::stopSequences(Component& host, const std::string* name) {
  if (host.m_runningSequences <= 0) return;
  for (auto& s : std::vector<std::shared_ptr<SequenceState>>(m_sequences)) {
    if (s->done || s->hostRaw != &host) continue;
    if (name && s->name != *name) continue;
    if (s->running) {
      s->stopped = true;
      continue;
    }
    s->done = true;
    if (s->handle) {
      s->handle.destroy();
      s->handle = {};
    }
    s->until = nullptr;
    --host.m_runningSequences;
  }
}

void World::resumeSequences(int kindValue) {
  auto kind = static_cast<WaitKind>(kindValue);
  uint64_t limit = g_waitSerial;
  int64_t frame = m_clock.frameCount();
  // Index loop: sequences started during the pass are appended and wait for the next pass.
  size_t count = m_sequences.size();
  for (size_t i = 0; i < count && i < m_sequences.size(); ++i) {
    auto s = m_sequences[i];
    if (s->done || s->running || s->serial > limit) continue;
    bool ready = false;
    switch (s->wait) {
    case WaitKind::NextFrame:
      ready = kind == WaitKind::NextFrame && s->frame < frame;
      break;
    case WaitKind::Seconds:
      ready = kind == WaitKind::NextFrame && s->frame < frame && m_clock.time() + 1e-9 >= s->due;
      break;
    case WaitKind::RealSeconds:
      ready = kind == WaitKind::NextFrame && s->frame < frame &&
              m_clock.unscaledTime() + 1e-9 >= s->due;
      break;
    case WaitKind::Until:
      ready = kind == WaitKind::NextFrame && s->frame < frame && (!s->until || s->until());
      break;
    case WaitKind::EndOfFrame:
      ready = kind == WaitKind::EndOfFrame;
      break;
    case WaitKind::PhysicsStep:
      ready = kind == WaitKind::PhysicsStep;
      break;
    case WaitKind::None:
      break;
    }
    if (ready) resume(*s);
  }
  std::erase_if(m_sequences, [](auto& s) { return s->done; });
}

} // namespace engine
