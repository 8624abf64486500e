/*
 * Emits particles over time and counts down their remaining lives, without tracking where they
 * are. awake hands the component to RenderSystem, whose animate step then calls simulate; play and
 * stop only switch emission on and off. Timed emission and emit both add particles through spawn,
 * which enforces the cap.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Absorbs rounding error in the sums below, so that an emission debt of 0.9999999 still yields a
// particle.
constexpr double kEpsilon = 1e-6;

} // namespace

void ParticleSystem::describe(ClassBuilder<ParticleSystem>& c) {
  c.field("duration", &ParticleSystem::m_duration)
      .field("looping", &ParticleSystem::m_looping)
      .field("startLifetime", &ParticleSystem::m_startLifetime)
      .field("startSize", &ParticleSystem::m_startSize)
      .field("startSpeed", &ParticleSystem::m_startSpeed)
      .field("emissionRate", &ParticleSystem::m_emissionRate)
      .field("maxParticles", &ParticleSystem::m_maxParticles)
      .field("playOnCreate", &ParticleSystem::m_playOnCreate);
}

void ParticleSystem::awake() {
  // The flag keeps a repeated awake from adding the system twice, which would simulate it twice a
  // frame.
  if (!m_registered)
    if (auto* sys = RenderSystem::get()) {
      sys->add(*this);
      m_registered = true;
    }
}

void ParticleSystem::onEnable() {
  // Starts this system alone; a child's own playOnCreate decides for the child.
  if (m_playOnCreate) play(false);
}

std::vector<ParticleSystem*> ParticleSystem::family(bool withChildren) const {
  if (!withChildren || !gameObject()) return {const_cast<ParticleSystem*>(this)};
  return gameObject()->getAllInChildren<ParticleSystem>(true);
}

glm::vec3 ParticleSystem::position() const {
  return gameObject() ? gameObject()->transform().position() : glm::vec3(0.0f);
}

void ParticleSystem::play(bool withChildren) {
  for (auto* p : family(withChildren)) {
    if (p->m_playing) continue;
    p->m_playing = true;
    p->m_time = 0;
    p->m_emitDebt = 0;
  }
}

void ParticleSystem::stop(bool withChildren, bool clear) {
  for (auto* p : family(withChildren)) {
    p->m_playing = false;
    if (clear) p->m_particles.clear();
  }
}

void ParticleSystem::clear(bool withChildren) {
  for (auto* p : family(withChildren)) p->m_particles.clear();
}

void ParticleSystem::emit(int count) {
  spawn(count);
}

void ParticleSystem::spawn(int count) {
  // A full system or a negative `count` gives a value of zero or less, and the loop adds nothing.
  count = std::min(count, m_maxParticles - particleCount());
  for (int i = 0; i < count; ++i) m_particles.push_back(m_startLifetime);
}

bool ParticleSystem::isAlive(bool withChildren) const {
  for (auto* p : family(withChildren))
    if (p->m_playing || !p->m_particles.empty()) return true;
  return false;
}

void ParticleSystem::simulate(double dt) {
  if (!(dt > 0)) return;
  // Existing particles age before new ones are emitted, so a new particle keeps its full lifetime
  // until the next step. This runs even when stopped, letting leftovers die out.
  for (auto& life : m_particles) life -= dt;
  std::erase_if(m_particles, [](double life) { return life <= kEpsilon; });
  if (!m_playing) return;
  double left = dt;
  while (left > 0 && m_playing) {
    // A one-shot emits only for the time it has left: at 4.9 of 5 seconds, a step of 0.25 uses
    // 0.1, which at 10 a second is one particle, and then playing ends.
    double room = m_looping ? left : std::min(left, m_duration - m_time);
    m_emitDebt += m_emissionRate * room;
    int whole = static_cast<int>(std::floor(m_emitDebt + kEpsilon));
    if (whole > 0) {
      spawn(whole);
      // The whole count is paid off even if the cap let fewer through, so a full system does not
      // save up a burst. The fraction carries over to the next step.
      m_emitDebt -= whole;
    }
    m_time += room;
    left -= room;
    // Looping wraps the time, 5.15 of 5 becoming 0.15; a zero duration stays at 0 because fmod by
    // zero gives NaN.
    if (m_time >= m_duration - kEpsilon) {
      if (m_looping)
        m_time = m_duration > 0 ? std::fmod(m_time, static_cast<double>(m_duration)) : 0;
      else
        m_playing = false;
    }
    if (m_looping) break;
  }
}

} // namespace engine
