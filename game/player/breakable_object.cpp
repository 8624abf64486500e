/*
 * Removes its object once it is broken and its particles have finished; start takes a particle
 * system from the object or its children when none is set, and update polls it.
 */
#include "game/player/breakable_object.h"

#include "engine/render/particle_system.h"
#include "engine/scene/world.h"

void BreakableObject::start() {
  myTransform = &transform();
  if (!breakParticles) breakParticles = gameObject()->getInChildren<engine::ParticleSystem>(true);
}

void BreakableObject::update() {
  if (!broken) return;
  // With no particle system there is nothing to wait for, and the object goes on the first update
  // after the break.
  engine::ParticleSystem* particles = breakParticles.get();
  // Alive covers the emission too: right after the break no particle is out yet.
  if (!particles || !particles->isAlive()) engine::World::get().destroy(gameObject());
}

void BreakableObject::describe(engine::ClassBuilder<BreakableObject>& c) {
  c.field("hitPoints", &BreakableObject::hitPoints);
  c.field("breakParticles", &BreakableObject::breakParticles);
  c.field("broken", &BreakableObject::broken);
}
