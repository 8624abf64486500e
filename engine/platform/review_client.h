#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/callback_queue.h"
#include "engine/platform/task.h"
#include "engine/scene/world.h"

namespace engine {

// The simulated store review service: requestFlow completes with a token (or faults with the
// scripted error), launchFlow with that token completes. Tasks finish on the main thread at the
// world's completions step. Main thread only; reach it with World::get().service<ReviewClient>().
class ReviewClient : public System {
public:
  std::shared_ptr<Task> requestFlow();
  // Faults for a token this service never gave.
  std::shared_ptr<Task> launchFlow(const std::string& token);
  // The next requests fault with this error; empty to succeed again.
  void setRequestError(std::optional<std::string> error) { m_requestError = std::move(error); }
  const std::vector<std::string>& calls() const { return m_calls; }

  void completions() override;
  void reset() override;

private:
  CallbackQueue m_queue;
  std::optional<std::string> m_requestError;
  std::vector<std::string> m_tokens;
  std::vector<std::string> m_calls;
};

} // namespace engine
