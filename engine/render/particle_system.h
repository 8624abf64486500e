#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

// A particle emitter, simulated only as far as its lifetime goes: while playing it emits
// `emissionRate` particles per second for `duration` seconds (round and round when looping);
// each particle lives `startLifetime` seconds. It is alive while it emits or any particle
// remains, so a one-off effect is alive for its duration plus the lifetime. Simulated by scaled
// time in the frame's animation step; it moves with its transform. play, stop and isAlive take
// the systems of the child objects along by default.
//
// Authored fields: "duration" (5), "looping" (true), "startLifetime" (5), "startSize" (1),
// "startSpeed" (5), "emissionRate" (10), "maxParticles" (1000), "playOnCreate" (true).
// Main thread only.
class ParticleSystem : public Component {
public:
  static void describe(ClassBuilder<ParticleSystem>& c);

  void awake() override;
  void onEnable() override;

  // Starts emitting from the beginning unless it already plays.
  void play(bool withChildren = true);
  // Stops emitting; particles already out live on unless `clear`.
  void stop(bool withChildren = true, bool clear = false);
  void clear(bool withChildren = true);
  // Emits `count` particles now, playing or not.
  void emit(int count);
  bool isAlive(bool withChildren = true) const;
  bool isPlaying() const { return m_playing; }
  bool isEmitting() const { return m_playing; }
  int particleCount() const { return static_cast<int>(m_particles.size()); }
  // Seconds into the current cycle.
  float time() const { return static_cast<float>(m_time); }
  glm::vec3 position() const;

  float startSize() const { return m_startSize; }
  void setStartSize(float s) { m_startSize = s; }
  float startSpeed() const { return m_startSpeed; }
  void setStartSpeed(float s) { m_startSpeed = s; }
  float startLifetime() const { return m_startLifetime; }
  void setStartLifetime(float s) { m_startLifetime = s; }
  float duration() const { return m_duration; }
  void setDuration(float d) { m_duration = d; }
  bool looping() const { return m_looping; }
  void setLooping(bool on) { m_looping = on; }
  float emissionRate() const { return m_emissionRate; }
  void setEmissionRate(float r) { m_emissionRate = r; }

  // The animation step.
  void simulate(double dt);

private:
  void spawn(int count);
  std::vector<ParticleSystem*> family(bool withChildren) const;

  float m_duration = 5;
  bool m_looping = true;
  float m_startLifetime = 5;
  float m_startSize = 1;
  float m_startSpeed = 5;
  float m_emissionRate = 10;
  int m_maxParticles = 1000;
  bool m_playOnCreate = true;

  bool m_playing = false;
  double m_time = 0;
  double m_emitDebt = 0;
  std::vector<double> m_particles; // remaining life of each particle
  bool m_registered = false;
};

} // namespace engine
