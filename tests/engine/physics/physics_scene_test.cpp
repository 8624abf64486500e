#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/content/content.h"
#include "engine/content/scene_builder.h"
#include "engine/io/json.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/screen.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/load_context.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

// The authored test scene: floor, walls, crates, an obstacle, a camera and an opponent with
// head and body colliders, run headless.
class PhysicsSceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(startRuntime({}));
    LogCapture log;
    auto scene = World::get().content()->scene("physics_test");
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->errors.empty()) << scene->errors.front();
    std::vector<const ObjectDesc*> roots;
    for (auto& r : scene->roots) roots.push_back(&r);
    auto built = SceneBuilder::build(*scene, roots, nullptr);
    ASSERT_TRUE(built.errors.empty()) << built.errors.front();
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  }
  void TearDown() override {
    Screen::reset();
    World::get().resetForTest();
  }
};

TEST_F(PhysicsSceneTest, TheCameraRayThroughTheScreenCentreFindsTheHead) {
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  Ray r = cam->screenPointToRay(glm::vec2(Screen::width() / 2.0f, Screen::height() / 2.0f));
  auto hit = Physics::raycast(r.origin, r.direction, cam->farClipPlane());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->tag, "GangsterHead");
  EXPECT_EQ(hit->layer, 8);
  EXPECT_NEAR(hit->distance, 8.0f - 0.18f - cam->nearClipPlane(), 0.02f);
  // Lower on the screen the ray meets the body; with the body's layer left out, the wall.
  glm::vec3 chest = cam->worldToScreenPoint({0, 1.0f, 8});
  Ray low = cam->screenPointToRay(chest);
  EXPECT_EQ(Physics::raycast(low.origin, low.direction)->tag, "GangsterBody");
  auto past = Physics::raycast(low.origin, low.direction, Physics::kInfinity, ~LayerMask::of(9));
  ASSERT_TRUE(past);
  EXPECT_EQ(past->gameObject->name(), "Obstacle");
}

TEST_F(PhysicsSceneTest, TheAgentWalksAroundTheObstacleAndTheCrateLands) {
  World& w = World::get();
  EXPECT_TRUE(World::get().system<PhysicsWorld>()->layerCollisionIgnored(8, 9));
  auto* agent = w.findByName("Gangster")->get<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  ASSERT_TRUE(agent->setDestination({0, 0, 13}));
  int frames = 0;
  for (; frames < 60 * 20; ++frames) {
    w.stepFrames(1);
    if (!agent->pathPending() && agent->remainingDistance() == 0.0f) break;
  }
  ASSERT_LT(frames, 60 * 20);
  glm::vec3 p = agent->transform().position();
  EXPECT_NEAR(p.x, 0, 1e-3f);
  EXPECT_NEAR(p.z, 13, 1e-3f);
  // Going round the east end of the obstacle (x = 4) at 3.5 m/s takes well over the 1.4 s a
  // straight line would.
  EXPECT_GT(frames / 60.0f, 2.5f);
  // The head went along: the ray from the camera now meets the obstacle instead.
  Camera* cam = Camera::main();
  Ray r = cam->screenPointToRay(glm::vec2(Screen::width() / 2.0f, Screen::height() / 2.0f));
  World::get().system<PhysicsWorld>()->syncTransforms();
  EXPECT_EQ(Physics::raycast(r.origin, r.direction)->gameObject->name(), "Obstacle");

  auto* crate = w.findByName("Crate")->get<Rigidbody>();
  EXPECT_NEAR(crate->transform().position().y, 0.3f, 0.03f);
  EXPECT_NEAR(crate->mass(), 5.0f, 1e-6f);
}

TEST(LayerMaskField, ReadsNumbersAndLayerNames) {
  ASSERT_TRUE(startRuntime({}));
  struct Case {
    const char* json;
    uint32_t expected;
    bool error;
  };
  for (auto c : {Case{"5", 5u, false}, Case{"-1", ~0u, false},
                 Case{"[\"Default\", \"Water\"]", 0x11u, false}, Case{"[\"Nope\"]", 0u, true},
                 Case{"\"Water\"", ~0u, true}}) {
    SCOPED_TRACE(c.json);
    LoadContext ctx("test");
    LayerMask m;
    FieldCodec<LayerMask>::read(m, *json::parse(c.json), ctx);
    EXPECT_EQ(m.bits, c.expected);
    EXPECT_EQ(!ctx.errors().empty(), c.error);
  }
  World::get().resetForTest();
}

} // namespace
} // namespace engine::testing
