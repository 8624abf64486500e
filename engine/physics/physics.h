/*
 * Lets callers query physics through free functions instead of fetching the PhysicsWorld system
 * themselves. The single casts return the nearest hit as a record, while overlapSphere returns
 * bare collider pointers that do not track the colliders' lifetime.
 */
#pragma once

#include <optional>
#include <vector>

#include "engine/physics/physics_world.h"

// Queries of the scene's physics world for game code, with a layer mask (default all layers)
// and triggers left out unless asked for. Empty results when no physics world exists.
namespace engine::Physics {

// An infinite distance is replaced by the world's reach from the start point, and such casts do
// not reuse earlier answers.
constexpr float kInfinity = PhysicsWorld::kInfinity;

// A ray that starts inside a box, sphere or capsule passes out of it without a hit.
std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                  float maxDistance = kInfinity, LayerMask mask = LayerMask::all(),
                                  TriggerQuery triggers = TriggerQuery::Ignore);
std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction,
                                   float maxDistance = kInfinity, LayerMask mask = LayerMask::all(),
                                   TriggerQuery triggers = TriggerQuery::Ignore);
// `to` is an end point, not a direction; points that almost coincide give no hit.
std::optional<RaycastHit> linecast(glm::vec3 from, glm::vec3 to, LayerMask mask = LayerMask::all(),
                                   TriggerQuery triggers = TriggerQuery::Ignore);
// The hit's distance is how far the sphere's centre travelled, while its point lies at the
// contact.
std::optional<RaycastHit> sphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                     float maxDistance = kInfinity,
                                     LayerMask mask = LayerMask::all(),
                                     TriggerQuery triggers = TriggerQuery::Ignore);
std::optional<RaycastHit> capsuleCast(glm::vec3 point1, glm::vec3 point2, float radius,
                                      glm::vec3 direction, float maxDistance = kInfinity,
                                      LayerMask mask = LayerMask::all(),
                                      TriggerQuery triggers = TriggerQuery::Ignore);
// Lists each collider once, in no promised order; a radius of zero or less finds nothing.
std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius,
                                     LayerMask mask = LayerMask::all(),
                                     TriggerQuery triggers = TriggerQuery::Ignore);
void ignoreLayerCollision(int a, int b, bool ignore = true);
glm::vec3 gravity();

} // namespace engine::Physics
