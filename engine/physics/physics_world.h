#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collision.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/world.h"

namespace engine {

class Collider;
class Rigidbody;

// Which colliders a query sees.
struct QueryFilter {
  LayerMask mask = LayerMask::all();
  TriggerQuery triggers = TriggerQuery::Ignore;
  // Skipped entirely (a character controller sweeping its own capsule).
  const Collider* ignore = nullptr;
};

// The physics simulation of the loaded scene, on Bullet. One per process (a built-in system);
// it holds the Bullet objects made from the enabled colliders and rigid bodies, so a scene
// switch, which destroys the old scene's components, leaves it holding the new scene's only.
//
// Each physics step (step 4 of the frame, after every component's physics hook): Bullet is
// brought up to date with the components and transforms (a moved transform teleports its
// body), the simulation advances 0.02 s of scaled time, bodies write their placement back to
// their transforms, and then collision and trigger hooks run: enter and stay on the
// receiving components, then exit. Hooks go to the components of the collider's object and,
// when the collider belongs to a rigid body on another object, to that object's too.
//
// Queries see the colliders as of the last physics step or structural change (a collider
// added, removed, reshaped); syncTransforms() forces transforms moved since in. No query hits
// a collider its start lies in; triggers are left out unless the filter asks for them.
// Layers: pairs of layers can ignore each other; a rigid body collides by its own object's
// layer, queries test each collider's own object's layer. Main thread only.
class PhysicsWorld : public System {
public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world's instance, created by the first reset (null before).

  glm::vec3 gravity() const { return m_gravity; }
  void setGravity(glm::vec3 g);
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool layerCollisionIgnored(int a, int b) const;
  // Every layer collides with every layer again.
  void resetLayerCollisions();

  std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                    float maxDistance = kInfinity, const QueryFilter& f = {});
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction,
                                     float maxDistance = kInfinity, const QueryFilter& f = {});
  // First hit from `from` toward `to`.
  std::optional<RaycastHit> linecast(glm::vec3 from, glm::vec3 to, const QueryFilter& f = {});
  std::optional<RaycastHit> sphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                       float maxDistance = kInfinity, const QueryFilter& f = {});
  // A capsule between the centres of its two caps.
  std::optional<RaycastHit> capsuleCast(glm::vec3 point1, glm::vec3 point2, float radius,
                                        glm::vec3 direction, float maxDistance = kInfinity,
                                        const QueryFilter& f = {});
  // Colliders touching or inside the sphere, in no particular order.
  std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius, const QueryFilter& f = {});

  // Brings Bullet up to date with the components and every transform at once.
  void syncTransforms();
  // Brings Bullet up to date with colliders and bodies added, removed or reshaped, as every
  // query does before it looks: a caller that leaves out a query whose answer it cannot use
  // calls this instead, so that Bullet is rebuilt at the same moments as before.
  void syncColliders();

  // Counts for tests and benchmarks: Bullet objects, and merged static meshes among them.
  int objectCount() const;
  int staticMeshCount() const;
  // Wall seconds spent inside Bullet since the last reset: its step, the queries (rays, sweeps,
  // overlaps) and the bounds updates of moved objects, so that a bench can tell the library's
  // part of a frame from ours.
  double librarySeconds() const;
  // Rays and sweeps asked for since the last reset (each raycast, linecast, sphere, capsule and
  // controller sweep counts once), so that a test can tell a query left out.
  long queryCount() const;
  // Queries among them answered from a kept answer: a sweep or ray asked again with the same
  // arguments while nothing it could hit has changed is not cast again.
  long queriesKept() const;

  void physicsStep(double dt) override;
  void sceneLoaded() override;
  void reset() override;

  // Engine-internal, called by the components.
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void colliderChanged(Collider& c);
  void addBody(Rigidbody& b);
  void removeBody(Rigidbody& b);
  void bodyChanged(Rigidbody& b);
  // A collider moved outside the step (the character controller) is placed in Bullet at once.
  void placeCollider(Collider& c);
  // Sweep that also reports hits at the very start when they face the motion.
  std::optional<RaycastHit> sweepCapsule(glm::vec3 point1, glm::vec3 point2, float radius,
                                         glm::vec3 direction, float distance, const QueryFilter& f,
                                         bool keepStartHits);
  struct Impl;

private:
  void sync(bool transforms);
  void refreshPairs();

  std::unique_ptr<Impl> m_impl;
  glm::vec3 m_gravity{0.0f, -9.81f, 0.0f};
};

} // namespace engine
