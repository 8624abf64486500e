/*
 * Records initialisation and tracking requests by name, and answers a request through a queue on
 * the world's unscaled clock, so the listener runs from completions and not inside the request.
 */
#include "engine/platform/game_analytics_client.h"

namespace engine {
namespace {

double now() {
  return World::get().clock().unscaledTime();
}

} // namespace

void GameAnalyticsClient::initialize() {
  m_calls.push_back("initialize");
  m_initialized = true;
}

void GameAnalyticsClient::requestTrackingAuthorization(
    std::function<void(TrackingAuthorization)> listener) {
  m_calls.push_back("requestTrackingAuthorization");
  // Copied now, so a later setTrackingAnswer does not alter an answer already queued.
  TrackingAuthorization answer = m_answer;
  m_queue.schedule(now(), [answer, listener = std::move(listener)] {
    if (listener) listener(answer);
  });
}

void GameAnalyticsClient::completions() {
  for (auto& f : m_queue.takeDue(now())) f();
}

void GameAnalyticsClient::reset() {
  m_queue.clear();
  m_initialized = false;
  m_answer = TrackingAuthorization::Authorized;
  m_calls.clear();
}

} // namespace engine
