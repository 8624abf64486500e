#include "engine/physics/physics_world.h"

#include <cstring>

#include <glm/gtx/quaternion.hpp>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {

// Length of the first piece a nearest-hit ray is cast in (see raycast).
constexpr float kFirstRayPiece = 4.0f;
bool admits(const QueryFilter& f, const Collider* c) {
  // Registered colliders are enabled on active objects: they leave the world when switched off.
  if (!c || c == f.ignore) return false;
  if (c->isTrigger() && f.triggers == TriggerQuery::Ignore) return false;
  return f.mask.contains(c->gameObject()->layer());
}

bool proxyAdmits(const QueryFilter& f, btBroadphaseProxy* proxy) {
  auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
  auto* r = static_cast<BodyRecord*>(o->getUserPointer());
  if (!r) return false;
  if (r->kind == RecordKind::Trigger && f.triggers == TriggerQuery::Ignore) return false;
  if (r->parts.size() == 1 && !admits(f, r->parts.front())) return false;
  if (r->kind == RecordKind::Baked && !f.mask.contains(r->layer)) return false;
  return true;
}

// Beyond the bounds of the swept shape by this much no object can be hit: Bullet's casts stop
// within a small tolerance of touching, far less than this.
constexpr btScalar kReachSlack = 0.5f;

std::array<float, 12> placementOf(const btTransform& t) {
  const btMatrix3x3& b = t.getBasis();
  const btVector3& o = t.getOrigin();
  return {b[0].x(), b[0].y(), b[0].z(), b[1].x(), b[1].y(), b[1].z(),
          b[2].x(), b[2].y(), b[2].z(), o.x(),    o.y(),    o.z()};
}

template <typename T> bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool sameBits(const btVector3& a, const btVector3& b) {
  return sameBits(a.x(), b.x()) && sameBits(a.y(), b.y()) && sameBits(a.z(), b.z());
}

// The objects a query within the box from `lo` to `hi` could hit: those the filter lets through
// whose bounds in the broadphase, the bounds Bullet's own queries pick their candidates by, meet
// the box. Counts up to two; with one, says which and where it is. Asked through the broadphase's
// tree, so its cost follows the objects near the query, not all of them.
Reach reachWithin(PhysicsWorld::Impl& im, btVector3 lo, btVector3 hi, const QueryFilter& f) {
  struct Near : btBroadphaseAabbCallback {
    const QueryFilter& filter;
    btVector3 lo, hi;
    Reach& reach;
    Near(const QueryFilter& f, btVector3 l, btVector3 h, Reach& r)
        : filter(f), lo(l), hi(h), reach(r) {}
    bool process(const btBroadphaseProxy* proxy) override {
      // The tree's volumes are padded; the proxy's own bounds decide.
      if (reach.objects > 1 || !TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax))
        return true;
      auto* handle = const_cast<btBroadphaseProxy*>(proxy);
      if (!proxyAdmits(filter, handle)) return true;
      if (++reach.objects > 1) return true;
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      reach.object = o;
      reach.placement = placementOf(o->getWorldTransform());
      reach.boundsMin = proxy->m_aabbMin;
      reach.boundsMax = proxy->m_aabbMax;
      auto* r = static_cast<BodyRecord*>(o->getUserPointer());
      reach.merged = r->kind == RecordKind::Baked;
      return true;
    }
  };
  Reach reach;
  reach.epoch = im.epoch;
  reach.structure = World::get().lookups().structureVersion();
  const btVector3 slack(kReachSlack, kReachSlack, kReachSlack);
  Near near(f, lo - slack, hi + slack, reach);
  im.broadphase.aabbTest(near.lo, near.hi, near);
  return reach;
}

Reach reachOfSweep(PhysicsWorld::Impl& im, const btConvexShape& shape, const btTransform& start,
                   const btTransform& end, const QueryFilter& f) {
  btVector3 lo, hi, endLo, endHi;
  shape.getAabb(start, lo, hi);
  shape.getAabb(end, endLo, endHi);
  lo.setMin(endLo);
  hi.setMax(endHi);
  return reachWithin(im, lo, hi, f);
}

Reach reachOfRay(PhysicsWorld::Impl& im, glm::vec3 from, glm::vec3 to, const QueryFilter& f) {
  btVector3 lo = toBt(glm::min(from, to)), hi = toBt(glm::max(from, to));
  return reachWithin(im, lo, hi, f);
}

// Whether a kept answer still holds for a world that looks like `now` where the sweep reaches.
bool keeps(const SweepMemo& memo, const Reach& now) {
  const Reach& then = memo.reach;
  return now.objects <= 1 && then.epoch == now.epoch && then.structure == now.structure &&
         then.objects == now.objects && then.object == now.object &&
         sameBits(then.placement, now.placement) && sameBits(then.boundsMin, now.boundsMin) &&
         sameBits(then.boundsMax, now.boundsMax);
}

bool sameArgs(const SweepArgs& a, const SweepArgs& b) {
  return sameBits(a.point1, b.point1) && sameBits(a.point2, b.point2) &&
         sameBits(a.direction, b.direction) && sameBits(a.radius, b.radius) &&
         sameBits(a.distance, b.distance) && a.mask == b.mask && a.triggers == b.triggers &&
         a.ignore == b.ignore && a.keepStartHits == b.keepStartHits;
}

// The memo of a query with these arguments, or a fresh one. Memos asked for again since the
// hand last passed them are passed over once, so that the queries a step repeats keep theirs
// among the many that are made once.
SweepMemo& memoFor(PhysicsWorld::Impl& im, const SweepArgs& args) {
  for (SweepMemo& m : im.sweepMemos)
    if (m.state != SweepMemo::State::Empty && sameArgs(m.args, args)) {
      m.recent = true;
      return m;
    }
  for (;;) {
    SweepMemo& m = im.sweepMemos[im.nextSweepMemo];
    im.nextSweepMemo = (im.nextSweepMemo + 1) % im.sweepMemos.size();
    if (m.recent) {
      m.recent = false;
      continue;
    }
    m = SweepMemo{};
    m.args = args;
    return m;
  }
}

RaycastHit makeHit(Collider* c, glm::vec3 point, glm::vec3 normal, float distance, int triangle) {
  RaycastHit h;
  h.point = point;
  float len = glm::length(normal);
  h.normal = len > 0 ? normal / len : normal;
  h.distance = distance;
  h.collider = Ref<Collider>(c);
  GameObject* o = c->gameObject();
  h.gameObject = Ref<GameObject>(o);
  h.tag = o->tag();
  h.layer = o->layer();
  Rigidbody* rb = c->attachedRigidbody();
  h.rigidbody = Ref<Rigidbody>(rb);
  GameObject* bo = rb ? rb->gameObject() : o;
  h.bodyObject = Ref<GameObject>(bo);
  h.bodyTag = bo->tag();
  h.triangleIndex = c->shape() == Collider::Shape::Mesh ? triangle : -1;
  return h;
}

struct RayCollector : btCollisionWorld::RayResultCallback {
  struct Found {
    float fraction;
    Collider* collider;
    glm::vec3 normal;
    int triangle;
  };
  const QueryFilter& filter;
  glm::vec3 from;
  bool all;
  Found best{};
  std::vector<Found> found; // every hit, when all are asked for
  enum class Part { Everything, NotMerged, OnlyMerged } part = Part::Everything;

  RayCollector(const QueryFilter& f, glm::vec3 origin, bool every)
      : filter(f), from(origin), all(every) {
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (part != Part::Everything) {
      auto* r = static_cast<BodyRecord*>(
          static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
      if (!r || (r->kind == RecordKind::Baked) != (part == Part::OnlyMerged)) return false;
    }
    return proxyAdmits(filter, proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& rr, bool normalInWorldSpace) override {
    auto* r = static_cast<BodyRecord*>(rr.m_collisionObject->getUserPointer());
    int index = rr.m_localShapeInfo ? rr.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = r ? r->partFor(index) : nullptr;
    if (!admits(filter, c)) return m_closestHitFraction;
    // Merged geometry is hit on front faces only, so a ray from inside a box never sees it.
    if (r->kind != RecordKind::Baked && c->containsPoint(from)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace
                      ? rr.m_hitNormalLocal
                      : rr.m_collisionObject->getWorldTransform().getBasis() * rr.m_hitNormalLocal;
    Found hit{float(rr.m_hitFraction), c, toGlm(n), index};
    m_collisionObject = rr.m_collisionObject;
    if (all) {
      found.push_back(hit);
      return m_closestHitFraction;
    }
    best = hit;
    m_closestHitFraction = rr.m_hitFraction;
    return rr.m_hitFraction;
  }
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  const QueryFilter& filter;
  glm::vec3 direction;
  bool keepStartHits;
  QueryAnswer answer;

  SweepCollector(const QueryFilter& f, glm::vec3 dir, bool keepStart)
      : filter(f), direction(dir), keepStartHits(keepStart) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxyAdmits(filter, proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& cr,
                           bool normalInWorldSpace) override {
    auto* r = static_cast<BodyRecord*>(cr.m_hitCollisionObject->getUserPointer());
    int index = cr.m_localShapeInfo ? cr.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = r ? r->partFor(index) : nullptr;
    if (!admits(filter, c)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? cr.m_hitNormalLocal
                                     : cr.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           cr.m_hitNormalLocal;
    glm::vec3 gn = toGlm(n);
    if (cr.m_hitFraction <= 1e-6f && !(keepStartHits && glm::dot(gn, direction) < 0))
      return m_closestHitFraction;
    answer = {true, c, toGlm(cr.m_hitPointLocal), gn, float(cr.m_hitFraction), index};
    m_closestHitFraction = cr.m_hitFraction;
    return cr.m_hitFraction;
  }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  const QueryFilter& filter;
  const btCollisionObject* probe;
  std::vector<Collider*> found;

  OverlapCollector(const QueryFilter& f, const btCollisionObject* p) : filter(f), probe(p) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxyAdmits(filter, proxy);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
    bool first = w0->getCollisionObject() == probe;
    const btCollisionObject* other = first ? w1->getCollisionObject() : w0->getCollisionObject();
    auto* r = static_cast<BodyRecord*>(other->getUserPointer());
    Collider* c = r ? r->partFor(first ? index1 : index0) : nullptr;
    if (admits(filter, c) && std::find(found.begin(), found.end(), c) == found.end())
      found.push_back(c);
    return 0;
  }
};

} // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction,
                                                float maxDistance, const QueryFilter& f) {
  ++m_impl->queries;
  float len = glm::length(direction);
  if (!(len > 1e-6f) || !(maxDistance > 0)) return std::nullopt;
  sync(false);
  glm::vec3 dir = direction / len;
  const bool endless = std::isinf(maxDistance);
  float reach = endless ? m_impl->worldReach(origin) : maxDistance;
  // A ray is kept as a sweep is (see SweepMemo), and only while what it could hit is merged
  // geometry: a ray skips a solid it starts in by the collider's own placement, which may
  // have moved since Bullet last saw it.
  SweepMemo* memo = endless
                        ? nullptr
                        : &memoFor(*m_impl, SweepArgs{origin, origin, direction, 0.0f, maxDistance,
                                                      f.mask.bits, f.triggers, f.ignore, false});
  Reach near;
  if (memo && memo->state != SweepMemo::State::Empty) {
    near = reachOfRay(*m_impl, origin, origin + dir * reach, f);
    if (memo->state == SweepMemo::State::Answered && keeps(*memo, near)) {
      ++m_impl->queriesKept;
      const QueryAnswer& kept = memo->answer;
      if (!kept.hit) return std::nullopt;
      float d = kept.fraction * reach;
      return makeHit(kept.collider, origin + dir * d, kept.normal, d, kept.triangle);
    }
  }
  // Everything but the merged level geometry, along the whole ray.
  RayCollector objects(f, origin, false);
  objects.part = RayCollector::Part::NotMerged;
  {
    LibraryTimer timer(m_impl->librarySeconds);
    m_impl->world.rayTest(toBt(origin), toBt(origin + dir * reach), objects);
  }
  float limit = objects.hasHit() ? objects.best.fraction * reach : reach;
  RayCollector::Found best = objects.best;
  bool found = objects.hasHit();
  // Bullet walks every node of a mesh's tree along the whole ray, however near the first hit;
  // the merged geometry is cast in growing pieces up to the nearest object hit instead, and
  // the piece holding a hit ends the walk. Triangles are tested exactly, so no hit falls
  // between pieces.
  float done = 0;
  float piece = kFirstRayPiece;
  while (done < limit && m_impl->hasMerged) {
    float len = std::min(piece, limit - done);
    glm::vec3 a = origin + dir * done;
    RayCollector level(f, origin, false);
    level.part = RayCollector::Part::OnlyMerged;
    {
      LibraryTimer timer(m_impl->librarySeconds);
      m_impl->world.rayTest(toBt(a), toBt(a + dir * len), level);
    }
    if (level.hasHit()) {
      best = level.best;
      best.fraction = (done + level.best.fraction * len) / reach;
      found = true;
      break;
    }
    done += len;
    piece *= 2;
  }
  if (memo) {
    if (memo->state == SweepMemo::State::Empty || near.objects > 1 ||
        (near.objects == 1 && !near.merged)) {
      memo->state = SweepMemo::State::Asked;
    } else {
      memo->state = SweepMemo::State::Answered;
      memo->reach = near;
      memo->answer = {found,       best.collider, glm::vec3(0.0f),
                      best.normal, best.fraction, best.triangle};
    }
  }
  if (!found) return std::nullopt;
  float d = best.fraction * reach;
  return makeHit(best.collider, origin + dir * d, best.normal, d, best.triangle);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(glm::vec3 origin, glm::vec3 direction,
                                                 float maxDistance, const QueryFilter& f) {
  ++m_impl->queries;
  std::vector<RaycastHit> out;
  float len = glm::length(direction);
  if (!(len > 1e-6f) || !(maxDistance > 0)) return out;
  sync(false);
  glm::vec3 dir = direction / len;
  float reach = std::isinf(maxDistance) ? m_impl->worldReach(origin) : maxDistance;
  RayCollector cb(f, origin, true);
  {
    LibraryTimer timer(m_impl->librarySeconds);
    m_impl->world.rayTest(toBt(origin), toBt(origin + dir * reach), cb);
  }
  std::sort(cb.found.begin(), cb.found.end(),
            [](auto& a, auto& b) { return a.fraction < b.fraction; });
  for (auto& h : cb.found) {
    float d = h.fraction * reach;
    out.push_back(makeHit(h.collider, origin + dir * d, h.normal, d, h.triangle));
  }
  return out;
}

std::optional<RaycastHit> PhysicsWorld::linecast(glm::vec3 from, glm::vec3 to,
                                                 const QueryFilter& f) {
  float d = glm::length(to - from);
  if (!(d > 1e-6f)) return std::nullopt;
  return raycast(from, to - from, d, f);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(glm::vec3 origin, float radius,
                                                   glm::vec3 direction, float maxDistance,
                                                   const QueryFilter& f) {
  return sweepCapsule(origin, origin, radius, direction, maxDistance, f, false);
}

std::optional<RaycastHit> PhysicsWorld::capsuleCast(glm::vec3 point1, glm::vec3 point2,
                                                    float radius, glm::vec3 direction,
                                                    float maxDistance, const QueryFilter& f) {
  return sweepCapsule(point1, point2, radius, direction, maxDistance, f, false);
}

std::optional<RaycastHit> PhysicsWorld::sweepCapsule(glm::vec3 point1, glm::vec3 point2,
                                                     float radius, glm::vec3 direction,
                                                     float distance, const QueryFilter& f,
                                                     bool keepStartHits) {
  ++m_impl->queries;
  float len = glm::length(direction);
  if (!(len > 1e-6f) || !(radius > 0) || !(distance > 0)) return std::nullopt;
  sync(false);
  glm::vec3 dir = direction / len;
  glm::vec3 mid = (point1 + point2) * 0.5f;
  const bool endless = std::isinf(distance);
  if (endless) distance = m_impl->worldReach(mid);
  glm::vec3 axis = point2 - point1;
  float segment = glm::length(axis);
  // The shapes live on the stack: the player's movement casts twice a physics step and a step
  // of its movement allocates nothing.
  std::optional<btSphereShape> sphere;
  std::optional<btCapsuleShape> capsule;
  btConvexShape* shape = nullptr;
  glm::quat rot(1.0f, 0.0f, 0.0f, 0.0f);
  if (segment < 1e-5f) {
    shape = &sphere.emplace(radius);
  } else {
    shape = &capsule.emplace(radius, segment);
    rot = glm::rotation(glm::vec3(0, 1, 0), axis / segment);
  }
  btTransform start = transformOf(mid, rot), end = transformOf(mid + dir * distance, rot);
  SweepMemo* memo =
      endless ? nullptr
              : &memoFor(*m_impl, SweepArgs{point1, point2, direction, radius, distance,
                                            f.mask.bits, f.triggers, f.ignore, keepStartHits});
  Reach reach;
  if (memo && memo->state != SweepMemo::State::Empty) {
    reach = reachOfSweep(*m_impl, *shape, start, end, f);
    if (memo->state == SweepMemo::State::Answered && keeps(*memo, reach)) {
      ++m_impl->queriesKept;
      const QueryAnswer& kept = memo->answer;
      if (!kept.hit) return std::nullopt;
      return makeHit(kept.collider, kept.point, kept.normal, kept.fraction * distance,
                     kept.triangle);
    }
  }
  SweepCollector cb(f, dir, keepStartHits);
  {
    LibraryTimer timer(m_impl->librarySeconds);
    m_impl->world.convexSweepTest(shape, start, end, cb, 0);
  }
  if (memo) {
    // The first time a sweep is only noted: one made once is not worth looking around for.
    if (memo->state == SweepMemo::State::Empty || reach.objects > 1) {
      memo->state = SweepMemo::State::Asked;
    } else {
      memo->state = SweepMemo::State::Answered;
      memo->reach = reach;
      memo->answer = cb.answer;
    }
  }
  const QueryAnswer& found = cb.answer;
  if (!found.hit) return std::nullopt;
  float d = found.fraction * distance;
  return makeHit(found.collider, found.point, found.normal, d, found.triangle);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(glm::vec3 centre, float radius,
                                                   const QueryFilter& f) {
  if (!(radius > 0)) return {};
  sync(false);
  btSphereShape shape(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(transformOf(centre, glm::quat(1, 0, 0, 0)));
  OverlapCollector cb(f, &probe);
  {
    LibraryTimer timer(m_impl->librarySeconds);
    m_impl->world.contactTest(&probe, cb);
  }
  // A sphere wholly inside a solid shape touches no surface; those count too.
  for (auto* c : m_impl->colliders)
    if (c->shape() != Collider::Shape::Mesh && admits(f, c) && c->containsPoint(centre) &&
        std::find(cb.found.begin(), cb.found.end(), c) == cb.found.end())
      cb.found.push_back(c);
  return cb.found;
}

} // namespace engine
