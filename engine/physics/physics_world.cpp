/*
 * Runs the Bullet simulation one step at a time and turns its contacts into component hooks.
 * Adding or changing a collider or body only raises a dirty flag, and the next sync rebuilds the
 * records that no longer match. A step syncs, advances Bullet, writes bodies back to their
 * transforms, groups contacts by collider pair and compares them with the previous step's pairs to
 * choose enter, stay or exit. Hooks may destroy things midway, so liveness is checked again before
 * each call.
 */
#include "engine/physics/physics_world.h"

#include <array>
#include <tuple>

#include "engine/core/log.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {

// Contact points farther apart than this are near misses Bullet keeps for the next step.
constexpr float kContactOffset = 0.01f;

template <class Fn> void deliverTo(GameObject* o, const Fn& call) {
  if (!o || o->isDestroyed() || !o->activeInHierarchy()) return;
  // By index over the components present now: a hook may add components (they wait for the
  // next contact) or destroy some (they stay allocated, marked, until the frame ends).
  auto& list = o->components();
  size_t n = list.size();
  // Both bounds are needed: n leaves out components that a hook adds, and the live size keeps the
  // index valid should the list shrink.
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    Component* c = list[i].get();
    if (!c->isDestroyed() && c->isActiveAndEnabled()) call(*c);
    if (o->isDestroyed()) return;
  }
}

// The receiving objects of one side of a pair: the collider's and, when different, its body's.
struct Receivers {
  std::array<GameObject*, 2> objects{};
  size_t count = 0;
  GameObject* const* begin() const { return objects.data(); }
  GameObject* const* end() const { return objects.data() + count; }
};
// A collider on a child of its body's object yields two receivers; one on the body's own object
// yields one, so no object is called twice.
Receivers receiversOf(Collider& c) {
  Receivers out;
  out.objects[out.count++] = c.gameObject();
  if (Rigidbody* rb = c.attachedRigidbody(); rb && rb->gameObject() != c.gameObject())
    out.objects[out.count++] = rb->gameObject();
  return out;
}

} // namespace

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// Bullet's own setGravity passes over sleeping bodies, so each body that uses gravity is given the
// new value here and woken; otherwise a resting body would ignore the change until something else
// disturbed it.
void PhysicsWorld::setGravity(glm::vec3 g) {
  m_gravity = g;
  m_impl->world.setGravity(toBt(g));
  for (auto& [_, r] : m_impl->records)
    if (r->rigid && r->body->useGravity()) {
      r->rigid->setGravity(toBt(g));
      r->rigid->activate(true);
    }
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    log::error("physics: layer pair (" + std::to_string(a) + ", " + std::to_string(b) +
               ") is out of 0 to 31");
    return;
  }
  // Row x holds one bit for each layer it collides with. Ignoring (3, 5) clears bit 5 of row 3 and
  // bit 3 of row 5; both are needed because the pair filter reads only the row of whichever object
  // comes first.
  auto set = [&](int x, int y) {
    if (ignore)
      m_impl->collides[size_t(x)] &= ~(1u << y);
    else
      m_impl->collides[size_t(x)] |= (1u << y);
  };
  set(a, b);
  set(b, a);
  refreshPairs();
}

void PhysicsWorld::resetLayerCollisions() {
  m_impl->collides.fill(~0u);
  refreshPairs();
}

void PhysicsWorld::refreshPairs() {
  // Pairs already found would survive a new rule; let the broadphase find them again.
  auto& w = m_impl->world;
  for (int i = 0; i < w.getNumCollisionObjects(); ++i) {
    btCollisionObject* o = w.getCollisionObjectArray()[i];
    if (o->getBroadphaseHandle()) w.refreshBroadphaseProxy(o);
  }
}

bool PhysicsWorld::layerCollisionIgnored(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return ((m_impl->collides[size_t(a)] >> b) & 1u) == 0;
}

// Rebuilding comes first so that place() walks records matching the registered components. place()
// may itself rebuild, when merged static geometry has moved or a scale has changed.
void PhysicsWorld::sync(bool transforms) {
  if (m_impl->dirty) m_impl->rebuild();
  if (transforms) m_impl->place();
}

void PhysicsWorld::syncTransforms() {
  sync(true);
}

void PhysicsWorld::syncColliders() {
  sync(false);
}

long PhysicsWorld::queryCount() const {
  return m_impl->queries;
}

long PhysicsWorld::queriesKept() const {
  return m_impl->queriesKept;
}

double PhysicsWorld::librarySeconds() const {
  return m_impl->librarySeconds;
}

int PhysicsWorld::objectCount() const {
  return m_impl->world.getNumCollisionObjects();
}

int PhysicsWorld::staticMeshCount() const {
  int n = 0;
  for (auto& [key, r] : m_impl->records)
    if (key.kind == RecordKind::Baked && r->object) ++n;
  return n;
}

void PhysicsWorld::addCollider(Collider& c) {
  auto& v = m_impl->colliders;
  if (std::find(v.begin(), v.end(), &c) == v.end()) v.push_back(&c);
  m_impl->dirty = true;
}

// The whole record leaves Bullet at once, even if other colliders share it, so that nothing there
// still refers to this one. The dirty flag makes the next sync build a new record for the others.
void PhysicsWorld::removeCollider(Collider& c) {
  std::erase(m_impl->colliders, &c);
  auto it = m_impl->recordOf.find(&c);
  if (it != m_impl->recordOf.end()) {
    BodyRecord* r = it->second;
    for (auto rit = m_impl->records.begin(); rit != m_impl->records.end(); ++rit)
      if (rit->second.get() == r) {
        m_impl->drop(*r);
        m_impl->records.erase(rit);
        break;
      }
  }
  // A marked pair sends no exit on the next step, and find() passes over it, so the same pair
  // found again counts as an enter.
  PairList& pairs = m_impl->pairs;
  for (size_t i = 0; i < pairs.count; ++i)
    if (pairs.slots[i].key.first == &c || pairs.slots[i].key.second == &c)
      pairs.slots[i].removed = true;
  m_impl->dirty = true;
}

// The argument is not needed: rebuild() finds the outdated records by comparing the version of
// each part.
void PhysicsWorld::colliderChanged(Collider&) {
  m_impl->dirty = true;
}

void PhysicsWorld::addBody(Rigidbody& b) {
  auto& v = m_impl->bodies;
  if (std::find(v.begin(), v.end(), &b) == v.end()) v.push_back(&b);
  m_impl->dirty = true;
}

// All records are searched because a body can be named by more than its own dynamic record:
// triggers attached to it hold it too.
void PhysicsWorld::removeBody(Rigidbody& b) {
  std::erase(m_impl->bodies, &b);
  for (auto it = m_impl->records.begin(); it != m_impl->records.end();) {
    if (it->second->body == &b) {
      m_impl->drop(*it->second);
      it = m_impl->records.erase(it);
    } else {
      ++it;
    }
  }
  m_impl->dirty = true;
}

void PhysicsWorld::bodyChanged(Rigidbody&) {
  m_impl->dirty = true;
}

// Dynamic bodies and merged geometry, which has no driver, are left to place(). The cheap change
// stamp is tested before the placement is worked out, and an unchanged placement costs no bounds
// update.
void PhysicsWorld::placeCollider(Collider& c) {
  if (m_impl->dirty) m_impl->rebuild();
  auto it = m_impl->recordOf.find(&c);
  if (it == m_impl->recordOf.end()) return;
  BodyRecord& r = *it->second;
  if (!r.object || !r.driver || r.kind == RecordKind::Dynamic) return;
  uint64_t stamp = changeStamp(*r.driver);
  if (stamp == r.placedChanges) return;
  r.placedChanges = stamp;
  Placement now = placementOf(*r.driver);
  if (now == r.placed) return;
  r.placed = now;
  r.object->setWorldTransform(transformOf(now.position, now.rotation) * r.offset);
  LibraryTimer timer(m_impl->librarySeconds);
  m_impl->world.updateSingleAabb(r.object.get());
}

void PhysicsWorld::physicsStep(double dt) {
  Impl& im = *m_impl;
  sync(true);
  // Velocities are taken before the simulation runs, because the solver changes them on impact and
  // hooks are to see the speed at which the objects met.
  for (auto& [_, r] : im.records) {
    if (r->rigid)
      r->stepVelocity = toGlm(r->rigid->getLinearVelocity());
    else if (r->kind == RecordKind::Controller)
      r->stepVelocity = static_cast<CharacterController*>(r->parts.front())->velocity();
  }
  {
    LibraryTimer timer(im.librarySeconds);
    // With zero substeps allowed, Bullet advances exactly once by dt instead of saving up time and
    // interpolating.
    im.world.stepSimulation(btScalar(dt), 0, btScalar(dt));
  }
  // Done before the hooks so that they read the new transforms. It also records the new change
  // stamps, so the next sync does not take the simulation's own motion for a teleport.
  im.writeBack();

  // Contacts of this step, grouped by collider pair in key order.
  std::vector<FoundContact>& found = im.found;
  found.clear();
  int manifolds = im.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = im.dispatcher.getManifoldByIndexInternal(i);
    auto* r0 = static_cast<BodyRecord*>(m->getBody0()->getUserPointer());
    auto* r1 = static_cast<BodyRecord*>(m->getBody1()->getUserPointer());
    if (!r0 || !r1) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      // Overlaps have negative distances and pass: -0.03 and 0.005 count as touching, 0.02 does
      // not.
      if (p.getDistance() > kContactOffset) continue;
      Collider* c0 = r0->partFor(p.m_index0);
      Collider* c1 = r1->partFor(p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // The lower address goes first, so a pair has one key whichever body Bullet lists first.
      // When c1 is lower the key is (c1, c0), and the normal is flipped so that it still points
      // toward the key's first collider.
      bool swap = c1 < c0;
      PairKey key = swap ? std::make_pair(c1, c0) : std::make_pair(c0, c1);
      // Bullet's normal points from body 1 toward body 0.
      glm::vec3 n = toGlm(p.m_normalWorldOnB);
      found.push_back(FoundContact{key, found.size(), swap, swap ? r1 : r0, swap ? r0 : r1,
                                   ContactPoint{toGlm(p.getPositionWorldOnB()), swap ? -n : n,
                                                float(p.getDistance()), key.first, key.second}});
    }
  }
  // Sorting puts the contacts of a pair side by side for the grouping below, and gives the
  // finished list the order that the binary search in PairList::find() relies on.
  std::sort(found.begin(), found.end(), [](const FoundContact& x, const FoundContact& y) {
    return std::tie(x.key, x.order) < std::tie(y.key, y.order);
  });
  PairList& now = im.spare;
  now.count = 0;
  for (const FoundContact& f : found) {
    if (now.count == 0 || now.slots[now.count - 1].key != f.key) {
      if (now.count == now.slots.size()) now.slots.emplace_back();
      PairList::Slot& slot = now.slots[now.count++];
      slot.key = f.key;
      slot.removed = false;
      PairEntry& e = slot.entry;
      e.a = Ref<Collider>(f.key.first);
      e.b = Ref<Collider>(f.key.second);
      e.trigger = f.key.first->isTrigger() || f.key.second->isTrigger();
      e.velocityA = f.first->stepVelocity;
      e.velocityB = f.second->stepVelocity;
      e.contacts.clear();
    }
    now.slots[now.count - 1].entry.contacts.push_back(f.point);
  }

  // The previous pairs stay alive in the spare list while the hooks run (exits read them).
  const PairList& previous = im.pairs;
  std::vector<PairEvent>& events = im.events;
  events.clear();
  // Events are made only once the new list is complete, since they point into its slots and
  // growing the vector could move them.
  for (size_t i = 0; i < now.count; ++i)
    events.push_back({previous.find(now.slots[i].key) ? PairPhase::Stay : PairPhase::Enter,
                      &now.slots[i].entry});
  // Pairs that were touching and no longer are. They are appended last, so exits run after every
  // enter and stay of the step.
  for (size_t i = 0; i < previous.count; ++i) {
    const PairList::Slot& slot = previous.slots[i];
    if (!slot.removed && !now.find(slot.key)) events.push_back({PairPhase::Exit, &slot.entry});
  }
  // Hooks that remove colliders mark their pairs in the new list.
  std::swap(im.pairs, im.spare);

  for (size_t i = 0; i < events.size(); ++i) {
    const PairEvent ev = events[i];
    const PairEntry& entry = *ev.entry;
    Collider* a = entry.a.get();
    Collider* b = entry.b.get();
    if (!a || !b) continue;
    if (entry.trigger) {
      auto fire = [&](Collider& self, Collider& other) {
        // Checked before each call, because a hook on one component may destroy the other collider
        // while further components are still waiting.
        Ref<Collider> otherRef(other);
        for (auto* o : receiversOf(self))
          deliverTo(o, [&](Component& c) {
            if (!otherRef) return;
            if (ev.phase == PairPhase::Enter)
              c.onTriggerEnter(other);
            else if (ev.phase == PairPhase::Stay)
              c.onTriggerStay(other);
            else
              c.onTriggerExit(other);
          });
      };
      fire(*a, *b);
      if (entry.a && entry.b) fire(*b, *a);
      continue;
    }
    // One collision record, refilled for each hook call so that its storage is reused.
    auto describe = [&](Collider& self, Collider& other, bool selfIsA) -> const Collision& {
      Collision& col = im.collision;
      col.contacts.clear();
      col.collider = &other;
      col.gameObject = other.gameObject();
      col.rigidbody = other.attachedRigidbody();
      col.tag = other.gameObject()->tag();
      col.layer = other.gameObject()->layer();
      // Velocity of the other as seen from self: if A falls at (0, -5, 0) onto B at rest, A is
      // told (0, 5, 0) and B (0, -5, 0).
      glm::vec3 vSelf = selfIsA ? entry.velocityA : entry.velocityB;
      glm::vec3 vOther = selfIsA ? entry.velocityB : entry.velocityA;
      col.relativeVelocity = vOther - vSelf;
      // Each point is copied, so turning its normal toward self leaves the stored entry intact for
      // the other side.
      for (auto cp : entry.contacts) {
        if (!selfIsA) cp.normal = -cp.normal;
        cp.thisCollider = &self;
        cp.otherCollider = &other;
        col.contacts.push_back(cp);
      }
      return col;
    };
    auto fire = [&](Collider& self, Collider& other, bool selfIsA) {
      const Collision& col = describe(self, other, selfIsA);
      Ref<Collider> otherRef(other);
      for (auto* o : receiversOf(self))
        deliverTo(o, [&](Component& c) {
          if (!otherRef) return;
          if (ev.phase == PairPhase::Enter)
            c.onCollisionEnter(col);
          else if (ev.phase == PairPhase::Stay)
            c.onCollisionStay(col);
          else
            c.onCollisionExit(col);
        });
    };
    fire(*a, *b, true);
    if (entry.a && entry.b) fire(*b, *a, false);
  }
}

void PhysicsWorld::sceneLoaded() {
  sync(true);
}

void PhysicsWorld::reset() {
  m_impl->clear();
  m_impl->librarySeconds = 0;
  m_impl->queries = 0;
  m_impl->queriesKept = 0;
  m_impl->collides.fill(~0u);
  // Runs after clear(), so there are no bodies left to update and only the world's value changes;
  // for the same reason the layer masks need no pair refresh.
  setGravity(glm::vec3(0.0f, -9.81f, 0.0f));
}

} // namespace engine
