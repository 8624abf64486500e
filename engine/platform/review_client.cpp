/*
 * Hands out review tokens and checks them, with each answer delivered as a Task that finishes from
 * the queue when completions runs. The outcome is settled when the call is made and captured by
 * value, so a later change of the scripted error does not touch a queued task.
 */
#include "engine/platform/review_client.h"

#include <algorithm>

namespace engine {
namespace {

double now() {
  return World::get().clock().unscaledTime();
}

} // namespace

std::shared_ptr<Task> ReviewClient::requestFlow() {
  m_calls.push_back("requestFlow");
  auto task = std::make_shared<Task>();
  auto error = m_requestError;
  std::string token;
  if (!error) {
    // Numbered from the tokens given so far: the first is "review-1", and again after a reset.
    token = "review-" + std::to_string(m_tokens.size() + 1);
    m_tokens.push_back(token);
  }
  m_queue.schedule(now(), [task, error, token] {
    if (error)
      task->finish(Task::State::Faulted, "", *error);
    else
      task->finish(Task::State::Completed, token);
  });
  return task;
}

std::shared_ptr<Task> ReviewClient::launchFlow(const std::string& token) {
  m_calls.push_back("launchFlow " + token);
  auto task = std::make_shared<Task>();
  // The token stays in the list, so it can launch more than once.
  bool known = std::find(m_tokens.begin(), m_tokens.end(), token) != m_tokens.end();
  m_queue.schedule(now(), [task, known] {
    if (known)
      task->finish(Task::State::Completed);
    else
      task->finish(Task::State::Faulted, "", "unknown review token");
  });
  return task;
}

void ReviewClient::completions() {
  for (auto& f : m_queue.takeDue(now())) f();
}

void ReviewClient::reset() {
  m_queue.clear();
  m_requestError.reset();
  m_tokens.clear();
  m_calls.clear();
}

} // namespace engine
