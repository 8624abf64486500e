/*
 * Hands the scene's gravity and ignored layer pairs to the physics world on waking; earlier layer
 * rules are cleared first, so none carry over between scenes.
 */
#include "engine/physics/physics_settings.h"

#include "engine/physics/physics_world.h"

namespace engine {

void PhysicsSettings::describe(ClassBuilder<PhysicsSettings>& c) {
  c.field("gravity", &PhysicsSettings::gravity)
      .field("ignoredLayerPairs", &PhysicsSettings::ignoredLayerPairs);
}

void PhysicsSettings::awake() {
  auto* w = World::get().system<PhysicsWorld>();
  if (!w) return;
  w->setGravity(gravity);
  w->resetLayerCollisions();
  for (auto p : ignoredLayerPairs) w->ignoreLayerCollision(p.x, p.y, true);
}

} // namespace engine
