#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/callback_queue.h"
#include "engine/scene/world.h"

namespace engine {

// The simulated social-network client: init (its callback on the main thread at the world's
// completions step), activate app, app events, and the "game hidden" notice a test can raise.
// Main thread only; reach it with World::get().service<SocialClient>().
class SocialClient : public System {
public:
  bool isInitialized() const { return m_initialized; }
  void init(std::function<void()> onInit, std::function<void(bool shown)> onHide);
  void activateApp();
  void logAppEvent(const std::string& name);
  // The client's own screen covers the game (shown = true) or goes away.
  void simulateHide(bool shown);
  const std::vector<std::string>& calls() const { return m_calls; }

  void completions() override;
  void reset() override;

private:
  CallbackQueue m_queue;
  bool m_initialized = false;
  std::function<void(bool)> m_onHide;
  std::vector<std::string> m_calls;
};

} // namespace engine
