/*
 * Checks that a crate stays while whole and, once flagged broken, is removed only after its
 * splinter particles have died out.
 */
#include "game/player/breakable_object.h"

#include "engine/render/particle_system.h"
#include "tests/game/player/world_objects_fixture.h"

namespace {

using world_objects_testing::WorldObjectsTest;

using BreakableObjectTest = WorldObjectsTest;

TEST_F(BreakableObjectTest, GoesOnceBrokenAndItsSplintersHaveSettled) {
  auto& world = engine::World::get();
  engine::GameObject* crate =
      world.instantiate(tpl("Props/BreakableCrate"), glm::vec3(0, 0, 4), glm::quat(1, 0, 0, 0));
  auto* breakable = crate->get<BreakableObject>();
  // The reference turns false once the crate is destroyed, where a raw pointer would dangle.
  engine::Ref<engine::GameObject> ref(crate);
  advance(1.0);
  ASSERT_TRUE(ref) << "whole crates stay";
  engine::ParticleSystem* splinters = breakable->breakParticles.get();
  ASSERT_NE(splinters, nullptr);

  splinters->play();
  breakable->broken = true;
  advance(0.2);
  ASSERT_GT(splinters->particleCount(), 0);
  EXPECT_TRUE(ref) << "splinters still flying";
  // A particle emitted at the very end of the duration still lives its full lifetime.
  float settled = splinters->duration() + splinters->startLifetime();
  advance(settled);
  EXPECT_FALSE(ref);
}

} // namespace
