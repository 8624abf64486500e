/*
 * Times ray casts and body steps on the shared map scene, through the engine and straight on
 * Bullet. The ray benchmarks send the same rays through the level as one merged mesh or as
 * separate boxes, and report hits per batch so that the two sides can be checked against each
 * other. The step benchmarks drop fifty bodies on a pad beside the map and put them back, off the
 * clock, before each iteration. The engine side works on the one global world, which each setup
 * resets first.
 */
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/map_scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace {

constexpr float kRayLength = 50.0f;

const bench::MapScene& scene() {
  static const bench::MapScene s = bench::makeMapScene();
  return s;
}

// The map in the engine: level boxes either merged as static geometry or as separate objects.
void buildEngineMap(bool staticGeometry) {
  engine::World& w = engine::World::get();
  w.resetForTest();
  int i = 0;
  for (auto& b : scene().boxes) {
    engine::GameObject* o = w.createObject("Box" + std::to_string(i++));
    o->transform().setPosition(b.centre);
    auto* c = o->add<engine::BoxCollider>();
    c->setSize(b.size);
    c->setStatic(staticGeometry);
  }
  // Capsule points are feet positions, so the centre goes up by 0.9 m, half of the 1.8 m height.
  for (auto& p : scene().capsules) {
    engine::GameObject* o = w.createObject("Gangster");
    o->setTag("Finish");
    o->transform().setPosition(p + glm::vec3(0, 0.9f, 0));
    auto* c = o->add<engine::CapsuleCollider>();
    c->setRadius(0.4f);
    c->setHeight(1.8f);
  }
  // Brings the new colliders into the physics world now, so that the first timed batch does not
  // pay for it.
  engine::World::get().system<engine::PhysicsWorld>()->syncTransforms();
}

// One iteration is the whole ray set, and one item is one ray.
void engineRays(benchmark::State& state, bool staticGeometry) {
  buildEngineMap(staticGeometry);
  engine::PhysicsWorld& physics = *engine::World::get().system<engine::PhysicsWorld>();
  int64_t hits = 0;
  for (auto _ : state) {
    for (auto& r : scene().rays)
      if (auto h = physics.raycast(r.origin, r.direction, kRayLength)) {
        benchmark::DoNotOptimize(h->distance);
        ++hits;
      }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene().rays.size()));
  // An average per iteration, so it does not depend on how many iterations were run.
  state.counters["hits/batch"] = double(hits) / double(state.iterations());
  state.counters["bulletObjects"] = physics.objectCount();
  engine::World::get().resetForTest();
}

void BM_RaysEngineStaticMesh(benchmark::State& state) {
  engineRays(state, true);
}
void BM_RaysEngineSeparateBoxes(benchmark::State& state) {
  engineRays(state, false);
}
BENCHMARK(BM_RaysEngineStaticMesh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaysEngineSeparateBoxes)->Unit(benchmark::kMillisecond);

// The same map and rays straight on Bullet: one triangle mesh, 30 capsules.
struct BareWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  // Bullet's vertex array keeps pointers into these two vectors and copies nothing, so they must
  // not grow or change once mesh is made.
  std::vector<float> verts;
  std::vector<int> tris;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  explicit BareWorld(bool merged) {
    if (merged) {
      for (auto& b : scene().boxes) bench::appendBoxTriangles(b, verts, tris);
      // Strides are in bytes: three ints per triangle and three floats per vertex. The 501 boxes
      // give 6012 triangles and 4008 vertices.
      mesh = std::make_unique<btTriangleIndexVertexArray>(int(tris.size() / 3), tris.data(),
                                                          3 * sizeof(int), int(verts.size() / 3),
                                                          verts.data(), 3 * sizeof(float));
      add(std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true, true), glm::vec3(0.0f));
    } else {
      // btBoxShape takes half extents, so a box 4 m wide is passed as 2.
      for (auto& b : scene().boxes)
        add(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f), b.centre);
    }
    // Bullet measures a capsule's height between the centres of its end spheres: 1.0 plus twice
    // 0.4 is the 1.8 m of the engine's capsules.
    for (auto& p : scene().capsules)
      add(std::make_unique<btCapsuleShape>(0.4f, 1.0f), p + glm::vec3(0, 0.9f, 0));
    world.updateAabbs();
  }
  // Bullet stores raw pointers to the shape and the object, so ownership of both goes into the
  // vectors. The transform is set before the object is added, because adding computes its bounds
  // from it.
  void add(std::unique_ptr<btCollisionShape> shape, glm::vec3 at) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape.get());
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    world.addCollisionObject(o.get());
    shapes.push_back(std::move(shape));
    objects.push_back(std::move(o));
  }
};

void bareRays(benchmark::State& state, bool merged) {
  BareWorld bare(merged);
  int64_t hits = 0;
  for (auto _ : state) {
    for (auto& r : scene().rays) {
      btVector3 from(r.origin.x, r.origin.y, r.origin.z);
      // Bullet takes a ray as two end points. The directions have unit length, so the end lies 50
      // m out, and a closest-hit fraction of 0.25 means a hit at 12.5 m.
      glm::vec3 e = r.origin + r.direction * kRayLength;
      btVector3 to(e.x, e.y, e.z);
      // Made anew for each ray, as it remembers the closest hit so far and would carry it over to
      // the next one.
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      bare.world.rayTest(from, to, cb);
      if (cb.hasHit()) {
        benchmark::DoNotOptimize(cb.m_closestHitFraction);
        ++hits;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene().rays.size()));
  state.counters["hits/batch"] = double(hits) / double(state.iterations());
}

void BM_RaysBareBulletStaticMesh(benchmark::State& state) {
  bareRays(state, true);
}
void BM_RaysBareBulletSeparateBoxes(benchmark::State& state) {
  bareRays(state, false);
}
BENCHMARK(BM_RaysBareBulletStaticMesh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaysBareBulletSeparateBoxes)->Unit(benchmark::kMillisecond);

// 50 bodies dropped on the map; one iteration is 50 physics steps from the same start.
constexpr int kBodies = 50;
// At 0.02 s a step, one drop is one second of simulated time.
constexpr int kStepsPerDrop = 50;

// Five layers of ten, 2 m apart along x and 1 m apart in height: body 0 starts at (-9, 3, 60) and
// body 49 at (9, 7, 60). The map's floor ends at z = 50, so the bodies fall clear of the level
// boxes.
glm::vec3 dropPoint(int i) {
  return glm::vec3(float(i % 10) * 2.0f - 9.0f, 3.0f + float(i / 10), 60.0f);
}

void BM_PhysicsStep50BodiesEngine(benchmark::State& state) {
  buildEngineMap(true);
  engine::World& w = engine::World::get();
  std::vector<engine::Rigidbody*> bodies;
  for (int i = 0; i < kBodies; ++i) {
    engine::GameObject* o = w.createObject("Body");
    o->transform().setPosition(dropPoint(i));
    // Odd bodies are spheres and even ones cubes, both 0.6 m across; the bare side alternates in
    // the same way.
    if (i % 2)
      o->add<engine::SphereCollider>()->setRadius(0.3f);
    else
      o->add<engine::BoxCollider>()->setSize(glm::vec3(0.6f));
    bodies.push_back(o->add<engine::Rigidbody>());
  }
  // Floor under the drop zone, outside the level boxes' area.
  engine::GameObject* f = w.createObject("Pad");
  // The top of the pad lies at y = 0. It spans x from -15 to 15 and z from 55 to 65, wider than
  // the rows of bodies.
  f->transform().setPosition({0, -0.5f, 60});
  auto* pad = f->add<engine::BoxCollider>();
  pad->setSize({30, 1, 10});
  pad->setStatic(true);
  engine::PhysicsWorld& physics = *engine::World::get().system<engine::PhysicsWorld>();
  // Bullet's objects are made here, as the bare side makes its own before timing.
  physics.syncTransforms();
  for (auto _ : state) {
    // Position, rotation and both velocities are all put back, since whatever is left from the
    // last drop would make the next one a different simulation.
    state.PauseTiming();
    for (int i = 0; i < kBodies; ++i) {
      bodies[size_t(i)]->transform().setPosition(dropPoint(i));
      bodies[size_t(i)]->transform().setRotation(glm::quat(1, 0, 0, 0));
      bodies[size_t(i)]->setVelocity(glm::vec3(0.0f));
      bodies[size_t(i)]->setAngularVelocity(glm::vec3(0.0f));
    }
    state.ResumeTiming();
    for (int s = 0; s < kStepsPerDrop; ++s) physics.physicsStep(0.02);
  }
  // One item is one physics step of all fifty bodies.
  state.SetItemsProcessed(state.iterations() * kStepsPerDrop);
  w.resetForTest();
}
BENCHMARK(BM_PhysicsStep50BodiesEngine)->Unit(benchmark::kMillisecond);

// The same drop in a plain Bullet world. With gravity at 9.81, the lowest layer falls 2.7 m and
// lands after about 0.74 s, so each iteration covers both free fall and contacts.
void BM_PhysicsStep50BodiesBareBullet(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  std::vector<float> verts;
  std::vector<int> tris;
  for (auto& b : scene().boxes) bench::appendBoxTriangles(b, verts, tris);
  // Here the pad joins the map's triangle mesh, so the whole level is a single collision object.
  bench::appendBoxTriangles({{0, -0.5f, 60}, {30, 1, 10}}, verts, tris);
  btTriangleIndexVertexArray mesh(int(tris.size() / 3), tris.data(), 3 * sizeof(int),
                                  int(verts.size() / 3), verts.data(), 3 * sizeof(float));
  btBvhTriangleMeshShape level(&mesh, true, true);
  btCollisionObject levelObject;
  levelObject.setCollisionShape(&level);
  world.addCollisionObject(&levelObject);
  btSphereShape sphere(0.3f);
  btBoxShape cube(btVector3(0.3f, 0.3f, 0.3f));
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (int i = 0; i < kBodies; ++i) {
    btCollisionShape* shape = i % 2 ? static_cast<btCollisionShape*>(&sphere) : &cube;
    btVector3 inertia;
    // For a mass of 1 kg. Bodies with the same shape share one shape object, but Bullet wants the
    // inertia given for each body.
    shape->calculateLocalInertia(1, inertia);
    bodies.push_back(std::make_unique<btRigidBody>(1.0f, nullptr, shape, inertia));
    world.addRigidBody(bodies.back().get());
  }
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kBodies; ++i) {
      glm::vec3 p = dropPoint(i);
      btRigidBody& b = *bodies[size_t(i)];
      // The bodies have no motion state, so setting the transform on the body itself is enough to
      // move it.
      b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      b.setLinearVelocity(btVector3(0, 0, 0));
      b.setAngularVelocity(btVector3(0, 0, 0));
      // Wakes the body and clears its sleep timer, which would otherwise go on growing from one
      // drop to the next.
      b.activate(true);
    }
    state.ResumeTiming();
    // With zero substeps allowed, Bullet advances by exactly the time passed in, in one step and
    // without interpolation.
    for (int s = 0; s < kStepsPerDrop; ++s) world.stepSimulation(0.02f, 0, 0.02f);
  }
  state.SetItemsProcessed(state.iterations() * kStepsPerDrop);
  // The bodies are destroyed before the world, so they are taken out while both still exist.
  for (auto& b : bodies) world.removeRigidBody(b.get());
  world.removeCollisionObject(&levelObject);
}
BENCHMARK(BM_PhysicsStep50BodiesBareBullet)->Unit(benchmark::kMillisecond);

} // namespace
