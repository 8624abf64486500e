#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/callback_queue.h"
#include "engine/scene/world.h"

namespace engine {

enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

// The simulated game-analytics client: initialise, and the tracking-authorisation prompt,
// answered with the scripted value on the main thread at the world's completions step.
// Main thread only; reach it with World::get().service<GameAnalyticsClient>().
class GameAnalyticsClient : public System {
public:
  void initialize();
  bool isInitialized() const { return m_initialized; }
  void requestTrackingAuthorization(std::function<void(TrackingAuthorization)> listener);
  void setTrackingAnswer(TrackingAuthorization answer) { m_answer = answer; }
  const std::vector<std::string>& calls() const { return m_calls; }

  void completions() override;
  void reset() override;

private:
  CallbackQueue m_queue;
  bool m_initialized = false;
  TrackingAuthorization m_answer = TrackingAuthorization::Authorized;
  std::vector<std::string> m_calls;
};

} // namespace engine
