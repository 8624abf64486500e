/*
 * Stores a task's outcome once and then runs the waiting continuations in the order they were
 * added.
 */
#include "engine/platform/task.h"

namespace engine {

void Task::continueWith(std::function<void(const Task&)> continuation) {
  if (!continuation) return;
  if (isDone())
    continuation(*this);
  else
    m_continuations.push_back(std::move(continuation));
}

void Task::finish(State state, std::string result, std::string error) {
  // The first outcome stands; later calls change nothing.
  if (isDone() || state == State::Running) return;
  m_state = state;
  m_result = std::move(result);
  m_error = std::move(error);
  // Moved out first, so a continuation may safely touch the task while the list is walked.
  auto continuations = std::move(m_continuations);
  m_continuations.clear();
  for (auto& c : continuations) c(*this);
}

} // namespace engine
