#pragma once

#include <cstdint>

namespace engine {

// The game clock. The runner or a test drives it with a fixed frame step; nothing reads the
// wall clock. "Real time" is this clock's unscaled time. Main thread only.
class Clock {
public:
  static constexpr double kFixedDeltaTime = 0.02;
  static constexpr double kMaxDeltaTime = 1.0 / 3.0;

  // Scaled time since start-up; above 0 from the first frame on.
  double time() const { return m_time; }
  // Scaled frame time, or the physics step inside physics hooks.
  double deltaTime() const { return m_inPhysics ? kFixedDeltaTime : m_deltaTime; }
  double smoothDeltaTime() const { return m_smoothDeltaTime; }
  double unscaledDeltaTime() const { return m_unscaledDeltaTime; }
  double unscaledTime() const { return m_unscaledTime; }
  double realtimeSinceStartup() const { return m_unscaledTime; }
  // Scaled time since the active scene was switched in.
  double timeSinceLevelLoad() const { return m_time - m_levelLoadTime; }
  double fixedDeltaTime() const { return kFixedDeltaTime; }
  // Scaled time of the physics step being run (or the last one).
  double fixedTime() const { return m_fixedTime; }
  int64_t frameCount() const { return m_frameCount; }
  double timeScale() const { return m_timeScale; }
  // 0 stops scaled time, physics steps, scaled timed calls and scaled waits.
  void setTimeScale(double scale) { m_timeScale = scale < 0 ? 0 : scale; }
  bool inPhysicsStep() const { return m_inPhysics; }

  // Frame start: advances every clock by one frame of `unscaledDelta` seconds.
  void beginFrame(double unscaledDelta);
  void markLevelLoaded() { m_levelLoadTime = m_time - m_deltaTime; }
  // Consumes accumulated scaled time one physics step at a time.
  bool takePhysicsStep();
  void setInPhysics(bool in) { m_inPhysics = in; }
  void reset() { *this = Clock(); }

private:
  double m_time = 0;
  double m_deltaTime = 0;
  double m_smoothDeltaTime = 0;
  double m_unscaledDeltaTime = 0;
  double m_unscaledTime = 0;
  double m_levelLoadTime = 0;
  double m_fixedTime = 0;
  double m_physicsAccumulator = 0;
  double m_timeScale = 1;
  int64_t m_frameCount = 0;
  bool m_inPhysics = false;
};

} // namespace engine
