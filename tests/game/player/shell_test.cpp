/*
 * Fires rockets with Shell::CreateShell and checks the flight to the aim point, the strike on a
 * wall and the start inside the shooter. Receivers placed near the path keep what reaches them in
 * heard, which shows whether a blast went off and whom it touched.
 */
#include "game/player/shell.h"

#include "engine/render/renderer.h"
#include "game/player/explosive_object.h"
#include "tests/game/player/world_objects_fixture.h"

namespace {

using world_objects_testing::FlagReceiver;
using world_objects_testing::WorldObjectsTest;

using RocketTest = WorldObjectsTest;

TEST_F(RocketTest, IntoOpenSkyItFliesItsHundredMetresAndVanishesWithoutABlast) {
  // It stands 3 aside and 4 short of the aim point, so 5 m from where the flight ends.
  FlagReceiver* bystander = target({3, 10, 96});
  glm::vec3 start(0, 10, 0);
  Shell* rocket = Shell::CreateShell(start, start + glm::vec3(0, 0, 100));
  ASSERT_NE(rocket, nullptr);
  engine::Ref<engine::GameObject> ref(rocket->gameObject());
  EXPECT_NEAR(glm::dot(rocket->transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
  advance(2.5);
  ASSERT_TRUE(ref);
  EXPECT_NEAR(rocket->transform().position().z, 50.0f, 1.0f) << "20 m/s";
  EXPECT_NEAR(rocket->transform().position().y, 10.0f, 1e-3f) << "no drop";
  // At 20 m/s the 100 m take 5 s, so the checks at 4.9 and 5.1 s enclose the end of the flight.
  advance(2.4);
  EXPECT_TRUE(ref) << "gone before its aim point";
  advance(0.2);
  EXPECT_FALSE(ref) << "still flying past its aim point";
  advance(1.0);
  EXPECT_TRUE(bystander->heard.empty());
}

TEST_F(RocketTest, ItStopsWhereItStrikesAndBlowsUp) {
  wall({0, 1, 20}, {4, 4, 0.5f});
  FlagReceiver* nearWall = target({1.5f, 1, 18});
  FlagReceiver* behindWall = target({0, 1, 23});
  Shell* rocket = Shell::CreateShell({0, 1, 0}, {0, 1, 100});
  ASSERT_NE(rocket, nullptr);
  engine::Ref<engine::GameObject> ref(rocket->gameObject());
  ExplosiveObject* blast = rocket->m_ExplosiveObject.get();
  ASSERT_NE(blast, nullptr);
  // In 1.2 s a free rocket would cover 24 m; the wall's front face is at 20 - 0.25 = 19.75,
  // reached just before 1 s.
  advance(1.2);
  EXPECT_TRUE(blast->detonated);
  EXPECT_FLOAT_EQ(rocket->m_Speed, 0.0f);
  float z = rocket->transform().position().z;
  EXPECT_GT(z, 19.0f);
  EXPECT_LT(z, 19.75f) << "it stopped in front of the wall";
  advance(0.5);
  EXPECT_NEAR(rocket->transform().position().z, z, 1e-3f);
  EXPECT_EQ(nearWall->heard.size(), 1u);
  EXPECT_TRUE(behindWall->heard.empty());
  // The rocket is hidden at the blast, but its object stays until the later removal.
  EXPECT_FALSE(rocket->gameObject()->get<engine::Renderer>()->enabled());
  advance(3.0);
  EXPECT_FALSE(ref) << "the wreck is removed after the blast";
}

TEST_F(RocketTest, ItDoesNotGoOffOnTheShooter) {
  auto& world = engine::World::get();
  engine::GameObject* player = world.createObject("Player");
  player->setTag("Player");
  player->add<engine::BoxCollider>()->setSize({0.8f, 2, 0.8f});
  // The shooter's box reaches to z 0.4, so the rocket starts inside it.
  Shell* rocket = Shell::CreateShell({0, 0.5f, 0.2f}, {0, 0.5f, 100});
  ASSERT_NE(rocket, nullptr);
  advance(0.5);
  EXPECT_FALSE(rocket->m_ExplosiveObject->detonated);
  EXPECT_GT(rocket->transform().position().z, 5.0f);
}

} // namespace
