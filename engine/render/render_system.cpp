/*
 * Keeps references to the particle systems that add themselves, and steps them each frame.
 */
#include "engine/render/render_system.h"

#include "engine/render/particle_system.h"

namespace engine {

RenderSystem* RenderSystem::get() {
  return World::get().system<RenderSystem>();
}

void RenderSystem::add(ParticleSystem& particles) {
  m_particles.emplace_back(&particles);
}

void RenderSystem::animate(double dt) {
  // Empty references are dropped first. Systems on inactive objects stay listed but do not
  // advance.
  std::erase_if(m_particles, [](const Ref<ParticleSystem>& p) { return !p; });
  for (auto& p : m_particles)
    if (p && p->gameObject() && p->gameObject()->activeInHierarchy()) p->simulate(dt);
}

void RenderSystem::reset() {
  m_particles.clear();
}

} // namespace engine
