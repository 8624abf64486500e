#pragma once

// Private to engine/physics: the state behind PhysicsWorld, shared by its two source files
// (the simulation in physics_world.cpp, the queries in physics_queries.cpp).

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/library_timer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace physics_detail {
struct GroupKey {
  RecordKind kind;
  const void* owner;
  int layer;
  auto operator<=>(const GroupKey&) const = default;
};

inline Placement placementOf(const GameObject& o) {
  const Transform& t = o.transform();
  return Placement{t.position(), t.rotation(), t.lossyScale()};
}

// Changes whenever the object or any parent is moved or reparented: a cheap test before the
// placement is worked out.
inline uint64_t changeStamp(const GameObject& o) {
  uint64_t stamp = 0;
  for (const GameObject* g = &o; g; g = g->parent())
    stamp += g->transform().changeCount() * 0x9E3779B97F4A7C15ull ^ reinterpret_cast<uintptr_t>(g);
  return stamp;
}

inline btTransform transformOf(glm::vec3 p, glm::quat q) {
  return btTransform(toBt(q), toBt(p));
}

inline glm::vec3 absScale(glm::vec3 s) {
  return glm::abs(s);
}

// Faces of merged geometry are cut into cells no longer than this: a few huge triangles (a
// map's floor) would give every node of the mesh's tree a box as large as the map.
inline constexpr float kMaxMergedEdge = 4.0f;

// Triangles of a box in its own frame, counter-clockwise seen from outside, each face cut
// into cells of at most kMaxMergedEdge in the world (`toWorld` gives the scale).
inline void boxTriangles(glm::vec3 half, const glm::mat4& toWorld, std::vector<glm::vec3>& verts,
                         std::vector<int>& tris) {
  verts.clear();
  tris.clear();
  glm::vec3 corner[8];
  for (int i = 0; i < 8; ++i)
    corner[i] =
        glm::vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
  static constexpr int kFaces[6][4] = {
      {0, 4, 6, 2}, // -X
      {1, 3, 7, 5}, // +X
      {0, 1, 5, 4}, // -Y
      {2, 6, 7, 3}, // +Y
      {0, 2, 3, 1}, // -Z
      {4, 5, 7, 6}, // +Z
  };
  auto worldLength = [&](glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec3(toWorld * glm::vec4(b - a, 0.0f)));
  };
  for (auto& f : kFaces) {
    glm::vec3 a = corner[f[0]], b = corner[f[1]], d = corner[f[3]];
    int nu = std::clamp(int(std::ceil(worldLength(a, b) / kMaxMergedEdge)), 1, 256);
    int nv = std::clamp(int(std::ceil(worldLength(a, d) / kMaxMergedEdge)), 1, 256);
    int base = static_cast<int>(verts.size());
    for (int j = 0; j <= nv; ++j)
      for (int i = 0; i <= nu; ++i)
        verts.push_back(a + (b - a) * (float(i) / float(nu)) + (d - a) * (float(j) / float(nv)));
    auto at = [&](int i, int j) { return base + j * (nu + 1) + i; };
    for (int j = 0; j < nv; ++j)
      for (int i = 0; i < nu; ++i)
        tris.insert(tris.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j),
                                 at(i + 1, j + 1), at(i, j + 1)});
  }
}

// Skips pairs of fixed geometry, parts of one body and layers told to ignore each other.
struct PairFilter : btOverlapFilterCallback {
  const std::array<uint32_t, 32>* matrix = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    auto* r0 = static_cast<BodyRecord*>(o0->getUserPointer());
    auto* r1 = static_cast<BodyRecord*>(o1->getUserPointer());
    if (!r0 || !r1) return true;
    if (!r0->moving && !r1->moving) return false;
    // Neither side is moved by the simulation (a kinematic platform against the level or
    // another kinematic body): no response to compute, and such pairs report no contacts.
    if (!r0->simulated && !r1->simulated && r0->kind != RecordKind::Trigger &&
        r1->kind != RecordKind::Trigger)
      return false;
    if (r0->body && r0->body == r1->body) return false;
    if (r0->driver && r0->driver == r1->driver) return false;
    return ((*matrix)[static_cast<size_t>(r0->layer & 31)] >> (r1->layer & 31)) & 1u;
  }
};

struct PairEntry {
  Ref<Collider> a, b;
  bool trigger = false;
  glm::vec3 velocityA{0.0f}, velocityB{0.0f};
  std::vector<ContactPoint> contacts; // normals toward a
};

using PairKey = std::pair<Collider*, Collider*>;

// The pairs in touch after one step, sorted by key. Slots past `count` keep their storage for
// the next step, so that a step in a steady scene allocates nothing; a removed collider's
// pairs are marked rather than erased, because the step's hooks hold pointers into the list.
struct PairList {
  struct Slot {
    PairKey key{nullptr, nullptr};
    bool removed = false;
    PairEntry entry;
  };
  std::vector<Slot> slots;
  size_t count = 0;

  // The live pair of that key, if any.
  const Slot* find(const PairKey& key) const {
    auto end = slots.begin() + static_cast<std::ptrdiff_t>(count);
    auto it = std::lower_bound(slots.begin(), end, key,
                               [](const Slot& s, const PairKey& k) { return s.key < k; });
    return it != end && it->key == key && !it->removed ? &*it : nullptr;
  }
};

// One contact found in a step, before the contacts are grouped by pair.
struct FoundContact {
  PairKey key;
  size_t order = 0; // keeps the contacts of a pair in the order Bullet gave them
  bool swap = false;
  BodyRecord* first = nullptr;
  BodyRecord* second = nullptr;
  ContactPoint point;
};

enum class PairPhase { Enter, Stay, Exit };
struct PairEvent {
  PairPhase phase;
  const PairEntry* entry;
};

// A sweep asked for again with the same arguments, kept with its answer. The answer can only
// differ if the world changed where the sweep reaches: the objects were rebuilt or one left
// (the epoch), an object's layer or activity changed (the structure version), or the one
// object the sweep may hit there moved or another came into reach. Kept only while at most one
// object the filter lets through is within reach, so that Bullet's order of visiting objects,
// which decides between equally near hits, plays no part.
struct SweepArgs {
  glm::vec3 point1{0.0f}, point2{0.0f}, direction{0.0f};
  float radius = 0, distance = 0;
  uint32_t mask = 0;
  TriggerQuery triggers = TriggerQuery::Ignore;
  const Collider* ignore = nullptr;
  bool keepStartHits = false;
};

// What a sweep could hit, as far as its answer depends on it (see SweepMemo).
struct Reach {
  uint64_t epoch = 0, structure = 0;
  // Objects within reach that the filter lets through, counted up to 2.
  int objects = 0;
  // With one: which, where, and its bounds in the broadphase.
  const btCollisionObject* object = nullptr;
  std::array<float, 12> placement{};
  btVector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
  bool merged = false; // it is merged static geometry
};

// What a sweep or a ray found: the nearest hit the filter let through, if any.
struct QueryAnswer {
  bool hit = false;
  Collider* collider = nullptr;
  glm::vec3 point{0.0f}, normal{0.0f};
  float fraction = 1;
  int triangle = -1;
};

struct SweepMemo {
  enum class State { Empty, Asked, Answered } state = State::Empty;
  bool recent = false; // asked for again since the hand last passed
  SweepArgs args;
  Reach reach;
  QueryAnswer answer;
};

} // namespace physics_detail

using namespace physics_detail;

// Bullet's default pools hold 4096 contact manifolds and as many pair algorithms, laid out and
// touched page by page when the world is made: about 5 MB for a game that keeps a few dozen
// pairs in contact. Past a pool's end Bullet takes each new one from the heap, with the same
// results, so small pools only move that rare case off the start-up path.
inline btDefaultCollisionConstructionInfo smallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config{smallPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  std::array<uint32_t, 32> collides{};

  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  std::map<GroupKey, std::unique_ptr<BodyRecord>> records;
  std::map<const Collider*, BodyRecord*> recordOf;
  bool dirty = false;
  bool hasMerged = false; // some static geometry is merged into a mesh
  // Wall seconds inside Bullet's calls (see PhysicsWorld::librarySeconds).
  double librarySeconds = 0;
  // Rays and sweeps since the last reset (see PhysicsWorld::queryCount).
  long queries = 0;
  long queriesKept = 0;
  // Moves whenever an object leaves Bullet or the objects are rebuilt, so that a sweep kept
  // from before is not taken for one of a changed world.
  uint64_t epoch = 0;
  std::array<SweepMemo, 16> sweepMemos{};
  size_t nextSweepMemo = 0;
  // The pairs of the last step and the spare list the next step is built in; they swap.
  PairList pairs;
  PairList spare;
  // Scratch of a step, kept for its storage.
  std::vector<FoundContact> found;
  std::vector<PairEvent> events;
  Collision collision;

  Impl() {
    collides.fill(~0u);
    filter.matrix = &collides;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet refreshes the bounds of sleeping objects only when asked: static colliders sleep
    // from the start, and place() and placeCollider() refresh the bounds of anything they move,
    // so a level's thousands of static boxes cost the step nothing.
    world.setForceUpdateAllAabbs(false);
  }
  ~Impl() { clear(); }

  void clear() {
    for (auto& [_, r] : records) drop(*r);
    records.clear();
    recordOf.clear();
    colliders.clear();
    bodies.clear();
    pairs.count = 0;
    spare.count = 0;
    dirty = false;
    ++epoch;
  }

  bool registered(const Rigidbody* b) const {
    return std::find(bodies.begin(), bodies.end(), b) != bodies.end();
  }

  // Takes a record out of Bullet; a rigid body keeps its motion for the next record.
  void drop(BodyRecord& r) {
    ++epoch;
    if (r.body && r.body->record() == &r) r.body->bind(nullptr);
    if (r.object) {
      if (r.rigid)
        world.removeRigidBody(r.rigid);
      else
        world.removeCollisionObject(r.object.get());
    }
    for (auto* c : r.parts) {
      auto it = recordOf.find(c);
      if (it != recordOf.end() && it->second == &r) recordOf.erase(it);
    }
    r.object.reset();
    r.rigid = nullptr;
  }

  GroupKey keyOf(Collider* c) const {
    Rigidbody* rb = c->attachedRigidbody();
    if (rb && !registered(rb)) rb = nullptr;
    int layer = c->gameObject()->layer();
    if (dynamic_cast<CharacterController*>(c)) return {RecordKind::Controller, c, layer};
    if (c->isTrigger()) return {RecordKind::Trigger, c, layer};
    if (rb) return {RecordKind::Dynamic, rb, rb->gameObject()->layer()};
    if (c->isStatic() &&
        (c->shape() == Collider::Shape::Box || c->shape() == Collider::Shape::Mesh))
      return {RecordKind::Baked, nullptr, layer};
    return {RecordKind::Static, c, layer};
  }

  bool upToDate(const BodyRecord& r, const std::vector<Collider*>& parts) const {
    if (r.stale || r.parts != parts) return false;
    for (size_t i = 0; i < parts.size(); ++i)
      if (r.partVersions[i] != parts[i]->version()) return false;
    if (r.body && r.bodyVersion != r.body->version()) return false;
    return true;
  }

  void rebuild() {
    dirty = false;
    ++epoch;
    std::map<GroupKey, std::vector<Collider*>> groups;
    for (auto* c : colliders) groups[keyOf(c)].push_back(c);
    for (auto* b : bodies) groups[GroupKey{RecordKind::Dynamic, b, b->gameObject()->layer()}];
    for (auto it = records.begin(); it != records.end();) {
      auto g = groups.find(it->first);
      if (g == groups.end() || !upToDate(*it->second, g->second)) {
        drop(*it->second);
        it = records.erase(it);
      } else {
        ++it;
      }
    }
    hasMerged = false;
    for (auto& [key, parts] : groups) {
      if (key.kind == RecordKind::Baked) hasMerged = true;
      if (records.count(key)) continue;
      auto r = build(key, parts);
      for (auto* c : r->parts) recordOf[c] = r.get();
      records[key] = std::move(r);
    }
  }

  std::unique_ptr<btCollisionShape> shapeOf(const Collider& c, glm::vec3 scale, bool convexOnly,
                                            BodyRecord& r) {
    scale = absScale(scale);
    switch (c.shape()) {
    case Collider::Shape::Box: {
      auto& b = static_cast<const BoxCollider&>(c);
      return std::make_unique<btBoxShape>(toBt(glm::abs(b.size()) * scale * 0.5f));
    }
    case Collider::Shape::Sphere: {
      auto& s = static_cast<const SphereCollider&>(c);
      return std::make_unique<btSphereShape>(s.radius() * std::max({scale.x, scale.y, scale.z}));
    }
    case Collider::Shape::Capsule: {
      auto& cap = static_cast<const CapsuleCollider&>(c);
      int axis = std::clamp(cap.direction(), 0, 2);
      float across = 0;
      for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, scale[i]);
      float radius = cap.radius() * across;
      float cylinder = std::max(0.0f, cap.height() * scale[axis] - 2 * radius);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    case Collider::Shape::Mesh: {
      auto& m = static_cast<const MeshCollider&>(c);
      auto tris = m.validTriangles();
      if (convexOnly || m.convex() || tris.empty()) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (auto v : m.vertices()) hull->addPoint(toBt(v * scale), false);
        hull->recalcLocalAabb();
        return hull;
      }
      r.meshVertices.clear();
      for (auto v : m.vertices())
        r.meshVertices.insert(r.meshVertices.end(), {v.x * scale.x, v.y * scale.y, v.z * scale.z});
      r.meshIndices = tris;
      return meshShape(r);
    }
    }
    return std::make_unique<btEmptyShape>();
  }

  std::unique_ptr<btCollisionShape> meshShape(BodyRecord& r) {
    r.mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(r.meshIndices.size() / 3), r.meshIndices.data(), 3 * sizeof(int),
        static_cast<int>(r.meshVertices.size() / 3), r.meshVertices.data(), 3 * sizeof(float));
    return std::make_unique<btBvhTriangleMeshShape>(r.mesh.get(), true, true);
  }

  std::unique_ptr<BodyRecord> build(const GroupKey& key, const std::vector<Collider*>& parts) {
    auto r = std::make_unique<BodyRecord>();
    r->kind = key.kind;
    r->layer = key.layer;
    r->parts = parts;
    for (auto* c : parts) r->partVersions.push_back(c->version());
    switch (key.kind) {
    case RecordKind::Baked:
      buildBaked(*r);
      break;
    case RecordKind::Dynamic:
      buildDynamic(*r, static_cast<Rigidbody*>(const_cast<void*>(key.owner)));
      break;
    default:
      buildSingle(*r);
      break;
    }
    if (r->object) r->object->setUserPointer(r.get());
    return r;
  }

  void buildBaked(BodyRecord& r) {
    std::vector<glm::vec3> corners;
    std::vector<int> tris;
    for (size_t i = 0; i < r.parts.size(); ++i) {
      Collider* c = r.parts[i];
      r.partPlacements.push_back(placementOf(*c->gameObject()));
      r.partChanges.push_back(changeStamp(*c->gameObject()));
      for (GameObject* g = c->gameObject(); g; g = g->parent()) g->transform().watchMoves();
      glm::mat4 m = c->gameObject()->transform().localToWorldMatrix();
      int base = static_cast<int>(r.meshVertices.size() / 3);
      if (c->shape() == Collider::Shape::Box) {
        boxTriangles(static_cast<BoxCollider*>(c)->size() * 0.5f, m, corners, tris);
      } else {
        auto* mesh = static_cast<MeshCollider*>(c);
        corners = mesh->vertices();
        tris = mesh->validTriangles();
      }
      for (auto v : corners) {
        glm::vec3 w = glm::vec3(m * glm::vec4(v + c->center(), 1.0f));
        r.meshVertices.insert(r.meshVertices.end(), {w.x, w.y, w.z});
      }
      for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        r.meshIndices.insert(r.meshIndices.end(),
                             {base + tris[t], base + tris[t + 1], base + tris[t + 2]});
        r.triangleToPart.push_back(static_cast<int>(i));
      }
    }
    if (r.meshIndices.empty()) return;
    r.shape = meshShape(r);
    r.object = std::make_unique<btCollisionObject>();
    r.object->setCollisionShape(r.shape.get());
    r.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    r.object->setUserPointer(&r);
    world.addCollisionObject(r.object.get());
    r.object->setActivationState(ISLAND_SLEEPING);
  }

  void buildSingle(BodyRecord& r) {
    Collider* c = r.parts.front();
    GameObject* o = c->gameObject();
    r.driver = o;
    r.placed = placementOf(*o);
    r.placedChanges = changeStamp(*o);
    r.body = c->attachedRigidbody();
    if (r.body && !registered(r.body)) r.body = nullptr;
    r.shape = shapeOf(*c, r.placed.scale, false, r);
    r.offset = btTransform(btQuaternion::getIdentity(), toBt(c->center() * r.placed.scale));
    r.object = std::make_unique<btCollisionObject>();
    r.object->setCollisionShape(r.shape.get());
    int flags = 0;
    r.moving = r.kind == RecordKind::Controller || (r.kind == RecordKind::Trigger && r.body);
    r.simulated = r.kind == RecordKind::Controller;
    if (r.kind == RecordKind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |=
        r.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    r.object->setCollisionFlags(flags);
    r.object->setWorldTransform(transformOf(r.placed.position, r.placed.rotation) * r.offset);
    r.object->setInterpolationWorldTransform(r.object->getWorldTransform());
    r.object->setUserPointer(&r);
    world.addCollisionObject(r.object.get());
    r.object->setActivationState(r.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  }

  void buildDynamic(BodyRecord& r, Rigidbody* rb) {
    GameObject* o = rb->gameObject();
    r.body = rb;
    r.driver = o;
    r.moving = true;
    r.simulated = !rb->isKinematic();
    r.bodyVersion = rb->version();
    r.placed = placementOf(*o);
    r.placedChanges = changeStamp(*o);
    glm::quat inv = glm::inverse(r.placed.rotation);
    struct Child {
      std::unique_ptr<btCollisionShape> shape;
      btTransform local;
    };
    std::vector<Child> children;
    for (auto* c : r.parts) {
      Placement p = placementOf(*c->gameObject());
      glm::vec3 centre = p.position + p.rotation * (c->center() * p.scale);
      glm::vec3 rel = inv * (centre - r.placed.position);
      glm::quat relRot = inv * p.rotation;
      children.push_back({shapeOf(*c, p.scale, true, r), transformOf(rel, relRot)});
    }
    // One collider at the body's origin is used as it is: compounds cost every contact.
    bool single = children.size() == 1 && children[0].local.getOrigin().length2() < 1e-12f &&
                  children[0].local.getRotation().getAngle() < 1e-6f;
    if (single) {
      r.shape = std::move(children[0].shape);
    } else {
      auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
      for (auto& ch : children) {
        compound->addChildShape(ch.local, ch.shape.get());
        r.ownedShapes.push_back(std::move(ch.shape));
      }
      r.shape = std::move(compound);
    }
    bool empty = children.empty();
    float mass = rb->isKinematic() ? 0.0f : std::max(rb->mass(), 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
      if (!empty)
        r.shape->calculateLocalInertia(mass, inertia);
      else
        inertia = btVector3(mass, mass, mass);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, r.shape.get(), inertia);
    info.m_startWorldTransform = transformOf(r.placed.position, r.placed.rotation);
    auto body = std::make_unique<btRigidBody>(info);
    r.rigid = body.get();
    if (rb->isKinematic()) {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setActivationState(DISABLE_DEACTIVATION);
    }
    if (!rb->useGravity()) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Fast small bodies (grenades, shells) would tunnel through thin walls without this.
    btVector3 lo, hi;
    r.shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 extent = hi - lo;
    float smallest = float(std::min({extent.x(), extent.y(), extent.z()}));
    if (smallest > 0 && !empty) {
      body->setCcdMotionThreshold(smallest * 0.5f);
      body->setCcdSweptSphereRadius(smallest * 0.2f);
    }
    r.object = std::move(body);
    // Bullet pairs a new object at once, through the pair filter, which reads the record.
    r.object->setUserPointer(&r);
    world.addRigidBody(r.rigid);
    if (!rb->useGravity()) r.rigid->setGravity(btVector3(0, 0, 0));
    rb->bind(&r);
  }

  // Brings Bullet objects to where their transforms now are.
  void place() {
    bool restale = false;
    for (auto& [_, rp] : records) {
      BodyRecord& r = *rp;
      if (!r.object && r.kind != RecordKind::Baked) continue;
      if (r.kind == RecordKind::Baked) {
        const World& w = World::get();
        const uint64_t moves = w.watchedMoves(), structure = w.lookups().structureVersion();
        if (moves == r.checkedMoves && structure == r.checkedStructure) continue;
        r.checkedMoves = moves;
        r.checkedStructure = structure;
        for (size_t i = 0; i < r.parts.size(); ++i) {
          GameObject& part = *r.parts[i]->gameObject();
          uint64_t stamp = changeStamp(part);
          if (stamp == r.partChanges[i]) continue;
          r.partChanges[i] = stamp;
          if (!(placementOf(part) == r.partPlacements[i])) {
            r.stale = true;
            restale = true;
            break;
          }
        }
        continue;
      }
      uint64_t stamp = changeStamp(*r.driver);
      if (stamp == r.placedChanges) continue;
      r.placedChanges = stamp;
      Placement now = placementOf(*r.driver);
      if (now == r.placed) continue;
      if (r.kind != RecordKind::Dynamic && now.scale != r.placed.scale) {
        r.stale = true;
        restale = true;
        continue;
      }
      r.placed = now;
      btTransform t = transformOf(now.position, now.rotation) * r.offset;
      r.object->setWorldTransform(t);
      if (r.kind == RecordKind::Dynamic && !r.body->isKinematic()) {
        r.object->setInterpolationWorldTransform(t);
        r.object->activate(true);
      }
      LibraryTimer timer(librarySeconds);
      world.updateSingleAabb(r.object.get());
    }
    if (restale) rebuild();
  }

  void writeBack() {
    for (auto& [_, rp] : records) {
      BodyRecord& r = *rp;
      if (r.kind != RecordKind::Dynamic || !r.rigid || r.body->isKinematic()) continue;
      if (!r.rigid->isActive()) continue;
      float maxSpin = r.body->maxAngularVelocity();
      btVector3 w = r.rigid->getAngularVelocity();
      if (maxSpin >= 0 && w.length() > maxSpin)
        r.rigid->setAngularVelocity(w * (maxSpin / w.length()));
      const btTransform& t = r.rigid->getWorldTransform();
      Transform& tr = r.driver->transform();
      tr.setPosition(toGlm(t.getOrigin()));
      tr.setRotation(glm::normalize(toGlm(t.getRotation())));
      r.placed = placementOf(*r.driver);
      r.placedChanges = changeStamp(*r.driver);
    }
  }

  glm::vec3 velocityOf(const Collider* c) const {
    auto it = recordOf.find(c);
    if (it == recordOf.end()) return glm::vec3(0.0f);
    return it->second->stepVelocity;
  }

  float worldReach(glm::vec3 origin) {
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    glm::vec3 a = toGlm(lo), b = toGlm(hi);
    float far = 0;
    for (int i = 0; i < 8; ++i) {
      glm::vec3 corner(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z);
      far = std::max(far, glm::length(corner - origin));
    }
    return std::min(far + 1.0f, 1e6f);
  }
};

} // namespace engine
