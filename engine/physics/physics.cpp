/*
 * Forwards each call to the PhysicsWorld system of the current world, looked up anew every time so
 * that no pointer is held between calls. Mask and trigger choice travel together in a QueryFilter.
 */
#include "engine/physics/physics.h"

namespace engine::Physics {

namespace {
// The filter's `ignore` stays at its default; these functions offer no way to leave out a single
// collider.
QueryFilter filterOf(LayerMask mask, TriggerQuery triggers) {
  QueryFilter f;
  f.mask = mask;
  f.triggers = triggers;
  return f;
}
} // namespace

// The direction is normalised by the world, so (0, 0, 5) with a maxDistance of 10 reaches 10
// units, not 50. A near-zero direction finds nothing.
std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  LayerMask mask, TriggerQuery triggers) {
  auto* w = World::get().system<PhysicsWorld>();
  return w ? w->raycast(origin, direction, maxDistance, filterOf(mask, triggers)) : std::nullopt;
}

// Hits come sorted nearest first and are not merged per collider.
std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                   LayerMask mask, TriggerQuery triggers) {
  auto* w = World::get().system<PhysicsWorld>();
  return w ? w->raycastAll(origin, direction, maxDistance, filterOf(mask, triggers))
           : std::vector<RaycastHit>{};
}

std::optional<RaycastHit> linecast(glm::vec3 from, glm::vec3 to, LayerMask mask,
                                   TriggerQuery triggers) {
  auto* w = World::get().system<PhysicsWorld>();
  return w ? w->linecast(from, to, filterOf(mask, triggers)) : std::nullopt;
}

// Runs as a capsule sweep whose two ends coincide; surfaces already touched at the start are not
// reported.
std::optional<RaycastHit> sphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                     float maxDistance, LayerMask mask, TriggerQuery triggers) {
  auto* w = World::get().system<PhysicsWorld>();
  return w ? w->sphereCast(origin, radius, direction, maxDistance, filterOf(mask, triggers))
           : std::nullopt;
}

// The points are the centres of the end spheres: 1 apart with radius 0.5 makes a capsule 2 long.
std::optional<RaycastHit> capsuleCast(glm::vec3 point1, glm::vec3 point2, float radius,
                                      glm::vec3 direction, float maxDistance, LayerMask mask,
                                      TriggerQuery triggers) {
  auto* w = World::get().system<PhysicsWorld>();
  return w ? w->capsuleCast(point1, point2, radius, direction, maxDistance,
                            filterOf(mask, triggers))
           : std::nullopt;
}

std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius, LayerMask mask,
                                     TriggerQuery triggers) {
  auto* w = World::get().system<PhysicsWorld>();
  return w ? w->overlapSphere(centre, radius, filterOf(mask, triggers)) : std::vector<Collider*>{};
}

// Without a physics world the request is dropped, not remembered for later.
void ignoreLayerCollision(int a, int b, bool ignore) {
  if (auto* w = World::get().system<PhysicsWorld>()) w->ignoreLayerCollision(a, b, ignore);
}

glm::vec3 gravity() {
  auto* w = World::get().system<PhysicsWorld>();
  // Callers get a usable downward pull even when no physics world exists.
  return w ? w->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

} // namespace engine::Physics
