/*
 * Runs coroutine bodies in segments: start runs the first one, beginWait records what the body
 * suspended on, and a resume pass continues those whose wait is over. Waits carry a serial and a
 * frame number that keep a body from running twice in one pass. Ended sequences stay in the list,
 * marked done, until a pass sweeps them out.
 */
#include "engine/scene/sequence_runner.h"

#include "engine/scene/clock.h"

namespace engine {

std::shared_ptr<SequenceState> SequenceRunner::start(Component& host, std::string name,
                                                     std::coroutine_handle<> body,
                                                     SequenceState*& slot) {
  auto s = std::make_shared<SequenceState>();
  s->runner = this;
  s->host = Ref<Component>(&host);
  s->hostRaw = &host;
  s->name = std::move(name);
  s->handle = body;
  // The slot, the host's count and the list entry are set before the first segment runs, because
  // the body may await, finish or stop itself inside it.
  slot = s.get();
  ++host.m_runningSequences;
  m_sequences.push_back(s);
  resume(*s);
  return s;
}

void SequenceRunner::beginWait(SequenceState& s, Wait w) {
  s.wait = w.kind;
  s.frame = m_clock.frameCount();
  // A pass takes the latest serial as its limit. With limit 7, a body that awaits endOfFrame again
  // during the pass gets 8 and sits out until the next one.
  s.serial = ++m_waitSerial;
  s.until = std::move(w.until);
  if (w.kind == WaitKind::Seconds)
    s.due = m_clock.time() + w.seconds;
  else if (w.kind == WaitKind::RealSeconds)
    s.due = m_clock.unscaledTime() + w.seconds;
}

void SequenceRunner::resume(SequenceState& s) {
  if (s.done || !s.handle) return;
  s.wait = WaitKind::None;
  s.running = true;
  s.handle.resume();
  s.running = false;
  if (s.stopped || s.handle.done()) finish(s);
}

void SequenceRunner::finish(SequenceState& s) {
  if (s.done) return;
  // Set before the frame is destroyed: destructors of the body's locals may call stop, which then
  // returns at once.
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

void SequenceRunner::stop(SequenceState& s) {
  if (s.done) return;
  if (s.running) {
    // Ends when it next suspends; its frame cannot be destroyed while it runs.
    s.stopped = true;
    return;
  }
  finish(s);
}

void SequenceRunner::stop(Component& host, const std::string* name) {
  if (host.m_runningSequences <= 0) return;
  // Walks a copy, since destroying a frame runs destructors that may start sequences and grow the
  // list.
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

void SequenceRunner::resume(WaitKind kind) {
  uint64_t limit = m_waitSerial;
  int64_t frame = m_clock.frameCount();
  // Index loop: sequences started during the pass are appended and wait for the next pass.
  size_t count = m_sequences.size();
  for (size_t i = 0; i < count && i < m_sequences.size(); ++i) {
    auto s = m_sequences[i];
    if (s->done || s->running || s->serial > limit) continue;
    bool ready = false;
    switch (s->wait) {
    case WaitKind::NextFrame:
      // A wait begun earlier in this same frame, say in an update hook, is not over yet; it needs
      // a higher frame number.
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

void SequenceRunner::destroyAll() {
  for (auto& s : m_sequences) {
    if (s->handle) s->handle.destroy();
    s->handle = {};
    s->done = true;
  }
  m_sequences.clear();
}

void SequenceRunner::releaseAll() {
  for (auto& s : m_sequences) s->done = true;
  m_sequences.clear();
}

} // namespace engine
