#include "engine/physics/physics_world.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

constexpr int kHeadLayer = 8;
constexpr int kBodyLayer = 9;
constexpr int kWallLayer = 10;

// An opponent standing at z = 10: a body capsule and a head sphere on their own layers, with a
// wall behind it.
class RaycastTest : public PhysicsTest {
protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    GameObject* root = object("Gangster", {0, 0, 10});
    GameObject* body = object("Body", {0, 1, 0}, "GangsterBody", kBodyLayer, root);
    auto* cap = body->add<CapsuleCollider>();
    cap->setRadius(0.4f);
    cap->setHeight(1.6f);
    GameObject* head = object("Head", {0, 1.95f, 0}, "GangsterHead", kHeadLayer, root);
    head->add<SphereCollider>()->setRadius(0.2f);
    box("Wall", {0, 1, 15}, {10, 4, 1}, true, "Wall", kWallLayer);
  }
};

TEST_F(RaycastTest, FirstHitIsChosenByTagThroughTheLayerMask) {
  struct Case {
    float height;
    LayerMask mask;
    float maxDistance;
    const char* expectedTag; // nullptr: no hit
    float expectedDistance;
  };
  LayerMask noHead = ~LayerMask::of(kHeadLayer);
  for (auto c : {
           Case{1.95f, LayerMask::all(), PhysicsWorld::kInfinity, "GangsterHead", 9.8f},
           Case{1.0f, LayerMask::all(), PhysicsWorld::kInfinity, "GangsterBody", 9.6f},
           Case{1.95f, noHead, PhysicsWorld::kInfinity, "Wall", 14.5f},
           Case{1.95f, LayerMask::of(kBodyLayer), PhysicsWorld::kInfinity, nullptr, 0},
           Case{1.95f, LayerMask::none(), PhysicsWorld::kInfinity, nullptr, 0},
           Case{1.95f, LayerMask::all(), 9.0f, nullptr, 0},
           Case{2.5f, LayerMask::all(), 100.0f, "Wall", 14.5f},
       }) {
    SCOPED_TRACE(::testing::Message() << "height " << c.height << " mask " << c.mask.bits);
    auto hit = physics().raycast({0, c.height, 0}, {0, 0, 1}, c.maxDistance, {c.mask});
    if (!c.expectedTag) {
      EXPECT_FALSE(hit.has_value()) << hit->tag;
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->tag, c.expectedTag);
    EXPECT_NEAR(hit->distance, c.expectedDistance, 0.02f);
    EXPECT_NEAR(hit->point.z, c.expectedDistance, 0.02f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 0.05f);
    ASSERT_TRUE(hit->gameObject);
    EXPECT_EQ(hit->gameObject->tag(), c.expectedTag);
    EXPECT_EQ(hit->layer, hit->gameObject->layer());
  }
}

TEST_F(RaycastTest, AllHitsComeNearestFirstAndLinecastStopsAtTheFirst) {
  auto all = physics().raycastAll({0, 1.95f, 0}, {0, 0, 1});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].tag, "GangsterHead");
  EXPECT_EQ(all[1].tag, "Wall");
  EXPECT_LT(all[0].distance, all[1].distance);

  auto line = physics().linecast({0, 1.95f, 0}, {0, 1.95f, 20});
  ASSERT_TRUE(line);
  EXPECT_EQ(line->tag, "GangsterHead");
  EXPECT_FALSE(physics().linecast({0, 1.95f, 0}, {0, 1.95f, 9}));
  // Backwards from behind the wall: starts inside nothing, sees the wall's far face first.
  auto back = physics().linecast({0, 1.95f, 20}, {0, 1.95f, 0});
  ASSERT_TRUE(back);
  EXPECT_EQ(back->tag, "Wall");
  EXPECT_NEAR(back->point.z, 15.5f, 0.02f);
}

TEST_F(RaycastTest, RaysStartingInsideAColliderSkipItAndTriggersNeedAsking) {
  // From inside the head sphere and inside the static wall.
  auto fromHead = physics().raycast({0, 1.95f, 10}, {0, 0, 1});
  ASSERT_TRUE(fromHead);
  EXPECT_EQ(fromHead->tag, "Wall");
  auto fromWall = physics().raycast({0, 1, 15}, {0, 0, -1});
  ASSERT_TRUE(fromWall);
  EXPECT_EQ(fromWall->tag, "GangsterBody");

  box("Pickup", {0, 1, 5}, {1, 1, 1}, false, "Respawn")->setTrigger(true);
  auto ignored = physics().raycast({0, 1, 0}, {0, 0, 1});
  ASSERT_TRUE(ignored);
  EXPECT_EQ(ignored->tag, "GangsterBody");
  auto seen = physics().raycast({0, 1, 0}, {0, 0, 1}, PhysicsWorld::kInfinity,
                                {LayerMask::all(), TriggerQuery::Collide});
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->tag, "Respawn");
}

TEST_F(RaycastTest, DisabledOrDestroyedCollidersAreNotHit) {
  GameObject* head = world().findByName("Head");
  head->get<SphereCollider>()->setEnabled(false);
  EXPECT_EQ(physics().raycast({0, 1.95f, 0}, {0, 0, 1})->tag, "Wall");
  head->get<SphereCollider>()->setEnabled(true);
  EXPECT_EQ(physics().raycast({0, 1.95f, 0}, {0, 0, 1})->tag, "GangsterHead");
  world().destroy(head);
  EXPECT_EQ(physics().raycast({0, 1.95f, 0}, {0, 0, 1})->tag, "Wall");
  world().findByName("Gangster")->setActive(false);
  EXPECT_EQ(physics().raycast({0, 1.0f, 0}, {0, 0, 1})->tag, "Wall");
}

TEST_F(RaycastTest, SweepsAndOverlapsFindTheNearestCollider) {
  // A sphere of 0.5 passing 0.5 to the side of the body (radius 0.4) still touches it.
  auto sphere = physics().sphereCast({0.5f, 1, 0}, 0.5f, {0, 0, 1});
  ASSERT_TRUE(sphere);
  EXPECT_EQ(sphere->tag, "GangsterBody");
  EXPECT_FALSE(physics().sphereCast({1.5f, 1, 0}, 0.5f, {0, 0, 1}, 12.0f));
  EXPECT_FALSE(physics().capsuleCast({2, 0.5f, 0}, {2, 2.5f, 0}, 0.3f, {-1, 0, 0}, 5.0f));
  auto capsule = physics().capsuleCast({2, 0.5f, 10}, {2, 2.5f, 10}, 0.3f, {-1, 0, 0}, 5.0f);
  ASSERT_TRUE(capsule);
  EXPECT_EQ(capsule->tag, "GangsterBody");
  EXPECT_NEAR(capsule->distance, 2.0f - 0.3f - 0.4f, 0.05f);

  struct Case {
    glm::vec3 centre;
    float radius;
    LayerMask mask;
    size_t expected;
  };
  for (auto c :
       {Case{{0, 1.5f, 10}, 0.6f, LayerMask::all(), 2},
        Case{{0, 1.5f, 10}, 0.6f, LayerMask::of(kHeadLayer), 1},
        Case{{0, 1, 13}, 0.5f, LayerMask::all(), 0}, Case{{0, 1, 13}, 2.0f, LayerMask::all(), 1},
        // Wholly inside the wall.
        Case{{0, 1, 15}, 0.1f, LayerMask::all(), 1}}) {
    SCOPED_TRACE(::testing::Message() << "centre z " << c.centre.z << " radius " << c.radius);
    EXPECT_EQ(physics().overlapSphere(c.centre, c.radius, {c.mask}).size(), c.expected);
  }
}

TEST_F(RaycastTest, TheQueryFunctionsForGameCodeUseTheSameWorld) {
  EXPECT_EQ(Physics::raycast({0, 1.95f, 0}, {0, 0, 1})->tag, "GangsterHead");
  EXPECT_EQ(Physics::raycast({0, 1.95f, 0}, {0, 0, 1}, 100, LayerMask::of(kWallLayer))->tag,
            "Wall");
  EXPECT_EQ(Physics::raycastAll({0, 1.95f, 0}, {0, 0, 1}).size(), 2u);
  EXPECT_TRUE(Physics::linecast({0, 1, 0}, {0, 1, 11}));
  EXPECT_EQ(Physics::overlapSphere({0, 1.95f, 10}, 0.1f).size(), 1u);
  // A zero direction or distance is no ray at all.
  EXPECT_FALSE(Physics::raycast({0, 1, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::raycast({0, 1, 0}, {0, 0, 1}, 0));
}

TEST_F(RaycastTest, EveryRayAndSweepIsCountedAndSyncingCollidersBuildsTheNewOnes) {
  long before = physics().queryCount();
  physics().raycast({0, 1.95f, 0}, {0, 0, 1});
  physics().raycastAll({0, 1.95f, 0}, {0, 0, 1});
  physics().linecast({0, 1, 0}, {0, 1, 11});
  physics().sphereCast({0.5f, 1, 0}, 0.5f, {0, 0, 1});
  physics().capsuleCast({2, 0.5f, 0}, {2, 2.5f, 0}, 0.3f, {-1, 0, 0}, 5.0f);
  physics().overlapSphere({0, 1.95f, 10}, 0.1f);
  EXPECT_EQ(physics().queryCount() - before, 5);

  // A collider added since the last query is in Bullet once the colliders are synced, as a
  // query would have left it.
  int objects = physics().objectCount();
  object("Crate", {5, 1, 5})->add<SphereCollider>()->setRadius(0.5f);
  EXPECT_EQ(physics().objectCount(), objects);
  physics().syncColliders();
  EXPECT_EQ(physics().objectCount(), objects + 1);
  EXPECT_EQ(physics().queryCount() - before, 5) << "syncing is no query";
}

// A sweep asked again is answered from before only while nothing it could hit has changed;
// after each change the answer is the one a sweep of its own finds.
TEST_F(RaycastTest, ARepeatedSweepKeepsItsAnswerUntilWhatItCouldHitChanges) {
  GameObject* body = world().findByName("Body");
  auto* cap = body->get<CapsuleCollider>();
  // The body only: the head and the wall lie outside the filter or the sweep's reach.
  auto sweep = [&](float distance) {
    return physics().capsuleCast({0, 0.5f, 5}, {0, 1.5f, 5}, 0.3f, {0, 0, 1}, distance,
                                 {LayerMask::of(kBodyLayer)});
  };
  struct Case {
    const char* name;
    std::function<void()> change, undo;
    bool kept;
  };
  // Two crates out of reach, one on a layer outside the filter.
  GameObject* outsider =
      box("Outsider", {0, 1, 30}, {1, 1, 1}, false, "Outsider", kWallLayer)->gameObject();
  GameObject* crate = box("Crate", {30, 1, 8}, {1, 1, 1}, false, "Crate", kBodyLayer)->gameObject();
  auto place = [&](GameObject* o, glm::vec3 at) {
    return [this, o, at] {
      o->transform().setPosition(at);
      physics().syncTransforms();
    };
  };
  GameObject* gangster = world().findByName("Gangster");
  const Case cases[] = {
      {"nothing changed", [] {}, [] {}, true},
      {"an object outside the filter comes into reach", place(outsider, {0, 1, 8}),
       place(outsider, {0, 1, 30}), true},
      {"the body moves", place(gangster, {0, 0, 11}), place(gangster, {0, 0, 10}), false},
      {"a second object comes into reach", place(crate, {0, 1, 8}), place(crate, {30, 1, 8}),
       false},
      {"the body is switched off", [&] { cap->setEnabled(false); }, [&] { cap->setEnabled(true); },
       false},
      {"the body leaves the filtered layer", [&] { body->setLayer(0); },
       [&] { body->setLayer(kBodyLayer); }, false},
      {"the body turns into a trigger", [&] { cap->setTrigger(true); },
       [&] { cap->setTrigger(false); }, false},
      {"the body grows", [&] { cap->setRadius(0.6f); }, [&] { cap->setRadius(0.4f); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(sweep(6.0f)) << "the body is hit";
    long kept = physics().queriesKept();
    c.change();
    auto again = sweep(6.0f);
    EXPECT_EQ(physics().queriesKept() - kept, c.kept ? 1 : 0);
    // A sweep a little longer has arguments of its own, so it is cast afresh.
    auto fresh = sweep(6.001f);
    ASSERT_EQ(again.has_value(), fresh.has_value());
    if (again) {
      EXPECT_EQ(again->tag, fresh->tag);
      EXPECT_NEAR(again->distance, fresh->distance, 1e-3f);
      EXPECT_EQ(again->collider.get(), fresh->collider.get());
    }
    c.undo();
  }

  // Static boxes are merged into one mesh per layer, filtered box by box: a box changing its
  // layer changes the answer though the mesh stays where it is.
  GameObject* ledge = box("Ledge", {20, 1, 10}, {1, 1, 1}, true, "Ledge", kBodyLayer)->gameObject();
  box("FarLedge", {-20, 1, 10}, {1, 1, 1}, true, "Ledge", kBodyLayer);
  auto down = [&] {
    return physics().sphereCast({20, 3, 10}, 0.3f, {0, -1, 0}, 2.0f, {LayerMask::of(kBodyLayer)});
  };
  auto downRay = [&] {
    return physics().raycast({20, 3, 10}, {0, -1, 0}, 3.0f, {LayerMask::of(kBodyLayer)});
  };
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(down());
    ASSERT_TRUE(downRay());
  }
  long kept = physics().queriesKept();
  EXPECT_EQ(downRay()->distance, 1.5f);
  EXPECT_EQ(physics().queriesKept() - kept, 1) << "a ray onto merged geometry is kept too";
  // A ray skips a solid it starts in by the collider's own placement, so a ray that could hit
  // a collider of its own is cast every time.
  kept = physics().queriesKept();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(physics().raycast({0, 1, 0}, {0, 0, 1}, 12.0f, {LayerMask::of(kBodyLayer)})->tag,
              "GangsterBody");
  EXPECT_EQ(physics().queriesKept() - kept, 0);
  ledge->setLayer(kWallLayer);
  EXPECT_FALSE(down());
  EXPECT_FALSE(downRay());
}

TEST_F(PhysicsTest, StaticLevelGeometryIsOneMeshPerLayerAndStillReportsEachBox) {
  for (int i = 0; i < 20; ++i)
    box("Crate" + std::to_string(i), {float(i) * 3, 0.5f, 5}, {1, 1, 1}, true,
        i % 2 ? "Respawn" : "Finish");
  box("Other", {0, 0.5f, 20}, {1, 1, 1}, true, "Player", 3);
  physics().syncTransforms();
  EXPECT_EQ(physics().staticMeshCount(), 2);
  EXPECT_EQ(physics().objectCount(), 2);
  for (int i : {0, 1, 7, 19}) {
    auto hit = physics().raycast({float(i) * 3, 0.5f, 0}, {0, 0, 1});
    ASSERT_TRUE(hit) << i;
    EXPECT_EQ(hit->gameObject->name(), "Crate" + std::to_string(i));
    EXPECT_EQ(hit->tag, i % 2 ? "Respawn" : "Finish");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  }
  // A ray from inside a merged box passes out of it.
  auto inside = physics().raycast({0, 0.5f, 5}, {0, 0, 1});
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->gameObject->name(), "Other");
}

TEST_F(PhysicsTest, MovingStaticGeometryRebuildsItWhereItNowIs) {
  BoxCollider* b = box("Door", {0, 1, 5}, {2, 2, 0.2f}, true, "Finish");
  EXPECT_TRUE(physics().raycast({0, 1, 0}, {0, 0, 1}));
  b->transform().setPosition({10, 1, 5});
  physicsSteps(1);
  EXPECT_FALSE(physics().raycast({0, 1, 0}, {0, 0, 1}));
  EXPECT_TRUE(physics().raycast({10, 1, 0}, {0, 0, 1}));
}

TEST_F(PhysicsTest, MeshCollidersAreHitOnTheirFrontFacesWithTheTriangle) {
  GameObject* o = object("Ramp", {0, 0, 0}, "Finish");
  auto* mesh = o->add<MeshCollider>();
  // Two triangles of a quad at z = 5 facing -Z.
  mesh->setMesh({{-1, 0, 5}, {1, 0, 5}, {1, 2, 5}, {-1, 2, 5}}, {0, 2, 1, 0, 3, 2});
  auto hit = physics().raycast({0.5f, 0.5f, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->tag, "Finish");
  EXPECT_NEAR(hit->distance, 5.0f, 1e-3f);
  EXPECT_GE(hit->triangleIndex, 0);
  EXPECT_FALSE(physics().raycast({0.5f, 0.5f, 10}, {0, 0, -1}));

  LogCapture log;
  mesh->setMesh({{0, 0, 0}}, {0, 1, 2});
  EXPECT_TRUE(log.contains(log::Level::Error, "outside its vertex list"));
  EXPECT_FALSE(physics().raycast({0.5f, 0.5f, 0}, {0, 0, 1}));
}

} // namespace
} // namespace engine::testing
