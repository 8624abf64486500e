#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The outcome of an asynchronous call of a phone-side client (remote configuration, review).
// Finished by its simulator on the main thread during the frame; continuations run there too.
// A sequence can wait on it with wait::until(task). Shared between the caller and the simulator.
class Task {
public:
  enum class State { Running, Completed, Faulted, Cancelled };

  bool isDone() const { return m_state != State::Running; }
  State state() const { return m_state; }
  bool isCompleted() const { return m_state == State::Completed; }
  bool isFaulted() const { return m_state == State::Faulted; }
  bool isCancelled() const { return m_state == State::Cancelled; }
  // A completed task's result as text (a review token, "true"); a faulted task's error.
  const std::string& result() const { return m_result; }
  const std::string& error() const { return m_error; }

  // Runs on the main thread once the task is done (at once when it already is).
  void continueWith(std::function<void(const Task&)> continuation);

  // For the simulators.
  void finish(State state, std::string result = {}, std::string error = {});

private:
  State m_state = State::Running;
  std::string m_result;
  std::string m_error;
  std::vector<std::function<void(const Task&)>> m_continuations;
};

} // namespace engine
