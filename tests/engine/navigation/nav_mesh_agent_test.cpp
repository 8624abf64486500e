/*
 * Drives NavMeshAgent and NavigationWorld on a small floor with one wall, built from static box
 * colliders. The fixture lays out the geometry; the tests then give agents a destination, step the
 * world frame by frame and read back position, velocity and remaining distance. Other tests ask
 * the navigation world directly for points and paths, or rebuild its mesh with other settings.
 * Paths are found during later frames, so a test has to step the world before it relies on one.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_settings.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/game_object.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

// A 20 x 20 floor split by a wall along z = 0 that leaves a gap from x = 6 to the edge.
class NavigationTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    // A box is placed by its centre: the floor's top is at -0.5 + 0.5 = 0, and the wall covers x
    // from -2 - 8 = -10 to -2 + 8 = 6 and z from -0.5 to 0.5.
    staticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    staticBox("Wall", {-2, 1, 0}, {16, 2, 1});
  }
  void staticBox(const std::string& name, glm::vec3 p, glm::vec3 size) {
    GameObject* o = world().createObject(name);
    o->transform().setPosition(p);
    auto* b = o->add<BoxCollider>();
    b->setSize(size);
    b->setStatic(true);
  }
  NavMeshAgent* agent(const std::string& name, glm::vec3 p) {
    GameObject* o = world().createObject(name);
    o->transform().setPosition(p);
    return o->add<NavMeshAgent>();
  }
  NavigationWorld& nav() { return *World::get().system<NavigationWorld>(); }
  // Tells whether a point is within r of the wall, ignoring height. There is no lower bound on x
  // because the wall runs to the floor's edge. With r = 0.2 the region is x below 6.2 and z
  // between -0.7 and 0.7.
  static bool insideWall(glm::vec3 p, float r) { return p.x < 6 + r && std::fabs(p.z) < 0.5f + r; }
};

TEST_F(NavigationTest, AnAgentWalksAroundTheWallAndStopsAtItsDestination) {
  NavMeshAgent* a = agent("Gangster", {-5, 0, -5});
  ASSERT_TRUE(a->setDestination({-5, 0, 5}));
  EXPECT_NEAR(a->destination().x, -5, 0.01f);
  EXPECT_TRUE(a->pathPending());
  float maxX = -100;
  int frames = 0;
  // At 60 frames a second this allows 30 seconds of walking.
  for (; frames < 60 * 30; ++frames) {
    world().stepFrames(1);
    glm::vec3 p = a->transform().position();
    maxX = std::max(maxX, p.x);
    ASSERT_FALSE(insideWall(p, 0.2f)) << "frame " << frames << " at " << p.x << "," << p.z;
    // A distance of zero counts as arrival only when no path search is outstanding.
    if (!a->pathPending() && a->remainingDistance() == 0.0f) break;
  }
  // Fails if the loop ran out of frames instead of leaving through the break.
  EXPECT_LT(frames, 60 * 30);
  // The wall ends at x = 6, so passing that line shows that the agent went through the gap.
  EXPECT_GT(maxX, 6.0f);
  glm::vec3 p = a->transform().position();
  EXPECT_NEAR(p.x, -5, 1e-3f);
  EXPECT_NEAR(p.z, 5, 1e-3f);
  EXPECT_NEAR(p.y, 0, 0.25f);
  EXPECT_EQ(a->remainingDistance(), 0.0f);
  EXPECT_EQ(a->velocity(), glm::vec3(0.0f));
  // It stays there.
  world().stepFrames(30);
  EXPECT_NEAR(glm::length(a->transform().position() - p), 0.0f, 1e-4f);
  // The path around is about 2 × sqrt(11² + 5²) long; walking it took that over the speed.
  float seconds = frames / 60.0f;
  // The path is about 24.2 long, so arriving sooner than 24 / speed would mean a shortcut or
  // moving too fast.
  EXPECT_GT(seconds, 24.0f / a->speed());
}

TEST_F(NavigationTest, RemainingDistanceFollowsThePathAndTheAgentTurnsTowardTravel) {
  NavMeshAgent* a = agent("Gangster", {-5, 0, -5});
  a->setDestination({-5, 0, 5});
  world().stepFrames(2);
  ASSERT_FALSE(a->pathPending());
  EXPECT_TRUE(a->hasPath());
  float first = a->remainingDistance();
  // About 23.2, while the straight line between the two points is only 10: the distance has to be
  // measured along the path.
  EXPECT_GT(first, 2 * std::sqrt(11.0f * 11.0f + 5.0f * 5.0f) - 1.0f);
  world().stepFrames(60);
  float later = a->remainingDistance();
  // Sixty frames are one second, so the distance should shrink by about one speed's worth. The
  // tolerance leaves room for frames below full speed.
  EXPECT_NEAR(first - later, a->speed() * 1.0f, 0.8f);
  // Heading toward the gap: +X, with the object turned that way.
  glm::vec3 fwd = a->transform().forward();
  EXPECT_GT(fwd.x, 0.5f);
  EXPECT_GT(a->velocity().x, 0.0f);
}

TEST_F(NavigationTest, StopKeepsThePathAndResumeContinuesIt) {
  NavMeshAgent* a = agent("Gangster", {-5, 0, -5});
  a->setDestination({-5, 0, 5});
  world().stepFrames(60);
  a->setStopped(true);
  glm::vec3 p = a->transform().position();
  float left = a->remainingDistance();
  world().stepFrames(60);
  // A little drift is allowed after the stop, but nothing like a second of walking.
  EXPECT_NEAR(glm::length(a->transform().position() - p), 0.0f, 0.05f);
  EXPECT_NEAR(a->remainingDistance(), left, 0.1f);
  EXPECT_TRUE(a->hasPath());
  a->setStopped(false);
  world().stepFrames(60);
  EXPECT_LT(a->remainingDistance(), left - 1.0f);
}

TEST_F(NavigationTest, TimeScaleZeroHoldsAgentsAndSpeedIsLiveAndStoppingDistanceStopsShort) {
  NavMeshAgent* a = agent("A", {-8, 0, -5});
  a->setDestination({4, 0, -5});
  world().clock().setTimeScale(0);
  world().stepFrames(30);
  // Compared exactly, because with the clock at zero not even a small step may happen.
  EXPECT_EQ(a->transform().position(), glm::vec3(-8, 0, -5));
  world().clock().setTimeScale(1);

  // These setters run after setDestination() and must act on the walk already ordered. The agent
  // needs 10 units to get from -8 to 2, which is 4 - 2, and at speed 6 that takes about 1.7
  // seconds; the checks look after one second, near -2, and after three.
  a->setStoppingDistance(2);
  a->setSpeed(6);
  a->setAcceleration(100);
  world().stepFrames(60);
  EXPECT_NEAR(a->transform().position().x, -8 + 6 * 1.0f, 0.6f);
  world().stepFrames(120);
  EXPECT_NEAR(a->transform().position().x, 2, 0.3f);
  EXPECT_NEAR(a->remainingDistance(), 2, 0.3f);
  EXPECT_EQ(a->velocity(), glm::vec3(0.0f));
}

TEST_F(NavigationTest, WarpMovingTheTransformAndRemovalAtRunTime) {
  NavMeshAgent* a = agent("A", {-8, 0, -5});
  // The target hangs 3 above the floor, and the agent is set down on the floor below it.
  ASSERT_TRUE(a->warp({5, 3, 5}));
  EXPECT_NEAR(a->transform().position().x, 5, 1e-3f);
  EXPECT_NEAR(a->transform().position().y, 0, 0.25f);
  EXPECT_FALSE(a->hasPath());
  EXPECT_FALSE(a->warp({100, 0, 100}));

  // Moving the object carries the agent: it walks on from the new place.
  a->setDestination({5, 0, 8});
  world().stepFrames(2);
  // The destination set before the move stays in force, so the agent has to cross 10 units back to
  // x = 5.
  a->transform().setPosition({-5, 0, 8});
  world().stepFrames(240);
  EXPECT_NEAR(a->transform().position().x, 5, 0.05f);
  EXPECT_NEAR(a->transform().position().z, 8, 0.05f);

  // A destroyed agent leaves its object standing.
  a->setDestination({-5, 0, 8});
  world().stepFrames(30);
  glm::vec3 p = a->transform().position();
  // The object is fetched first because the agent must not be used once it is destroyed.
  GameObject* o = a->gameObject();
  world().destroy(a);
  world().stepFrames(30);
  EXPECT_EQ(o->transform().position(), p);
  // A disabled one too, and it comes back where it stands.
  NavMeshAgent* b = agent("B", {-8, 0, 5});
  b->setDestination({8, 0, 5});
  world().stepFrames(30);
  b->setEnabled(false);
  glm::vec3 q = b->transform().position();
  world().stepFrames(30);
  EXPECT_EQ(b->transform().position(), q);
  b->setEnabled(true);
  // The destination is given anew after enabling; the test makes no claim about the earlier one.
  EXPECT_TRUE(b->setDestination({8, 0, 5}));
  world().stepFrames(30);
  EXPECT_GT(b->transform().position().x, q.x + 1.0f);
}

TEST_F(NavigationTest, SamplePositionAndPathsForSpawnPoints) {
  struct Case {
    glm::vec3 point;
    float maxDistance;
    bool found;
  };
  // The floor is 1.5 below the second and third points, so a reach of 2 finds it and a reach of 1
  // does not. The fourth point is 20 beyond the edge. The last lies inside the wall and has to be
  // moved out to one side.
  for (auto c :
       {Case{{3, 0, 3}, 1, true}, Case{{3, 1.5f, 3}, 2, true}, Case{{3, 1.5f, 3}, 1, false},
        Case{{30, 0, 0}, 5, false}, Case{{-2, 0, 0}, 3, true}}) {
    SCOPED_TRACE(::testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z);
    auto p = nav().samplePosition(c.point, c.maxDistance);
    ASSERT_EQ(p.has_value(), c.found);
    if (p) {
      EXPECT_LE(glm::length(*p - c.point), c.maxDistance);
      EXPECT_FALSE(insideWall(*p, 0.3f)) << "the wall top is not walkable";
    }
  }
  auto path = nav().findPath({-5, 0, -5}, {-5, 0, 5});
  // A straight path would have two points; going around the wall needs at least one corner between
  // them.
  ASSERT_GE(path.size(), 3u);
  EXPECT_NEAR(path.back().z, 5, 0.01f);
  EXPECT_TRUE(nav().findPath({-5, 0, -5}, {50, 0, 5}).empty());
}

TEST_F(NavigationTest, BuildSettingsComeFromTheSceneAndBadInputIsRefused) {
  // A wider agent keeps farther from the wall.
  EXPECT_TRUE(nav().samplePosition({0, 0, 1.0f}, 0.5f).has_value());
  auto* s = world().createObject("Settings")->add<NavMeshSettings>();
  s->agentRadius = 1.5f;
  // The changed radius is taken up by building again.
  ASSERT_TRUE(nav().build());
  EXPECT_FALSE(nav().samplePosition({0, 0, 1.0f}, 0.5f).has_value());
  EXPECT_TRUE(nav().samplePosition({0, 0, 3.0f}, 0.5f).has_value());

  LogCapture log;
  // Indices 1 and 2 have no vertex. The refused build also leaves no mesh behind, so the agent
  // below cannot accept a destination.
  EXPECT_FALSE(nav().build({{0, 0, 0}}, {0, 1, 2}, {}));
  EXPECT_TRUE(log.contains(log::Level::Error, "outside the vertex list"));
  EXPECT_FALSE(nav().hasMesh());
  NavMeshAgent* a = agent("A", {0, 0, 5});
  EXPECT_FALSE(a->setDestination({0, 0, 6}));
}

} // namespace
} // namespace engine::testing
