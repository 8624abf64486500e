#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/sequence.h"

namespace engine {

class Clock;

// The running step-by-step sequences, in start order, and the waits they are suspended on. A
// sequence is resumed at the frame step its wait names (see the frame order in world.h); one
// that starts or begins a wait during a pass is not resumed again in that pass. Owned by the
// world; main thread only.
class SequenceRunner {
public:
  explicit SequenceRunner(const Clock& clock) : m_clock(clock) {}
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  // Runs the body's first segment here, up to its first wait. `slot` is the body's own pointer
  // to its state (its promise's), set before the body runs.
  std::shared_ptr<SequenceState> start(Component& host, std::string name,
                                       std::coroutine_handle<> body, SequenceState*& slot);
  // A sequence stopped while it runs ends when it next suspends.
  void stop(SequenceState& seq);
  // All of the host's sequences, or those of one name.
  void stop(Component& host, const std::string* name);
  // Called by the body as it suspends: what it waits for, stamped with the current frame.
  void beginWait(SequenceState& seq, Wait wait);
  // Resumes the sequences whose wait is over at this step (NextFrame stands for the frame
  // step 7 pass, which also takes seconds, real seconds and conditions), then drops the ended.
  void resume(WaitKind step);

  const std::vector<std::shared_ptr<SequenceState>>& all() const { return m_sequences; }
  size_t size() const { return m_sequences.size(); }

  // Test reset: every sequence ends now and its coroutine frame is destroyed.
  void destroyAll();
  // Shutdown: every sequence is marked ended and let go; a frame still held by a Seq handle
  // goes with that handle.
  void releaseAll();

private:
  void resume(SequenceState& seq);
  void finish(SequenceState& seq);

  const Clock& m_clock;
  std::vector<std::shared_ptr<SequenceState>> m_sequences;
  uint64_t m_waitSerial = 0;
};

} // namespace engine
