#include "engine/scene/clock.h"

#include <algorithm>

namespace engine {

void Clock::beginFrame(double unscaledDelta) {
  m_unscaledDeltaTime = unscaledDelta;
  m_unscaledTime += unscaledDelta;
  m_deltaTime = std::min(unscaledDelta * m_timeScale, kMaxDeltaTime);
  m_time += m_deltaTime;
  m_physicsAccumulator += m_deltaTime;
  m_smoothDeltaTime =
      m_frameCount == 0 ? m_deltaTime : m_smoothDeltaTime + (m_deltaTime - m_smoothDeltaTime) * 0.2;
  ++m_frameCount;
}

bool Clock::takePhysicsStep() {
  // A small tolerance keeps 1/60 s frames from drifting a step late through rounding.
  if (m_physicsAccumulator + 1e-9 < kFixedDeltaTime) return false;
  m_physicsAccumulator -= kFixedDeltaTime;
  if (m_physicsAccumulator < 0) m_physicsAccumulator = 0;
  m_fixedTime += kFixedDeltaTime;
  return true;
}

} // namespace engine
