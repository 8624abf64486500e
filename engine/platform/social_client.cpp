/*
 * Records calls by name and drives two callbacks: onInit runs from the queue during completions,
 * while onHide is stored and runs directly inside simulateHide.
 */
#include "engine/platform/social_client.h"

namespace engine {
namespace {

double now() {
  return World::get().clock().unscaledTime();
}

} // namespace

void SocialClient::init(std::function<void()> onInit, std::function<void(bool)> onHide) {
  m_calls.push_back("init");
  m_onHide = std::move(onHide);
  m_queue.schedule(now(), [this, onInit = std::move(onInit)] {
    // Set before the callback, so onInit already sees isInitialized() as true.
    m_initialized = true;
    if (onInit) onInit();
  });
}

void SocialClient::activateApp() {
  m_calls.push_back("activateApp");
}

void SocialClient::logAppEvent(const std::string& name) {
  m_calls.push_back("logAppEvent " + name);
}

void SocialClient::simulateHide(bool shown) {
  if (m_onHide) m_onHide(shown);
}

void SocialClient::completions() {
  for (auto& f : m_queue.takeDue(now())) f();
}

void SocialClient::reset() {
  m_queue.clear();
  m_initialized = false;
  m_onHide = nullptr;
  m_calls.clear();
}

} // namespace engine
