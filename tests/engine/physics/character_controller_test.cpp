#include "engine/physics/character_controller.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

class CharacterControllerTest : public PhysicsTest {
protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    floor();
    // A 0.25 step from z = 2 on and a 3 m wall at z = 6.
    box("Step", {0, 0.125f, 4}, {4, 0.25f, 4}, true, "Finish");
    box("Wall", {0, 1.5f, 6.5f}, {10, 3, 1}, true, "Respawn");
    GameObject* p = object("Player", {0, 1.1f, 0}, "Player");
    cc = p->add<CharacterController>();
  }
  // Walks forward with a steady fall, one 1/60 s frame per move.
  CollisionFlags walk(glm::vec3 perFrame, int frames) {
    CollisionFlags all = CollisionFlags::None;
    for (int i = 0; i < frames; ++i) {
      world().stepFrames(1);
      all = all | cc->move(perFrame + glm::vec3(0, -0.1f, 0));
    }
    return all;
  }
  CharacterController* cc = nullptr;
};

TEST_F(CharacterControllerTest, ClimbsAStepAndStopsAtAWall) {
  walk({0, 0, 0}, 3);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_GE(cc->transform().position().y, 1.0f - 1e-4f);
  EXPECT_LE(cc->transform().position().y, 1.0f + cc->skinWidth() + 0.01f);

  CollisionFlags all = walk({0, 0, 0.05f}, 140); // 7 m asked for
  glm::vec3 p = cc->transform().position();
  EXPECT_NEAR(p.y, 1.25f + cc->skinWidth(), 0.03f) << "standing on the step";
  EXPECT_LT(p.z, 6.0f - cc->radius() + 0.01f);
  EXPECT_GT(p.z, 6.0f - cc->radius() - cc->skinWidth() - 0.05f);
  EXPECT_TRUE(hasFlag(all, CollisionFlags::Sides));
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_TRUE(hasFlag(cc->collisionFlags(), CollisionFlags::Sides));
  EXPECT_NEAR(p.x, 0.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItMeetsAtAnAngle) {
  cc->transform().setPosition({0, 1.1f, 5.0f});
  cc->setStepOffset(0.3f);
  // Diagonal into the wall: the forward part is blocked, the sideways part goes on.
  walk({0.03f, 0, 0.03f}, 60);
  glm::vec3 p = cc->transform().position();
  EXPECT_GT(p.x, 1.5f);
  EXPECT_LT(p.z, 6.0f - cc->radius() + 0.01f);
}

TEST_F(CharacterControllerTest, ATooHighStepIsAWallAndTheCeilingStopsAJump) {
  cc->setStepOffset(0.1f);
  walk({0, 0, 0.05f}, 60);
  // The rounded bottom meets the edge 0.17 above the feet: 0.38 in front of the centre.
  EXPECT_NEAR(cc->transform().position().z, 2.0f - 0.376f, 0.03f);
  EXPECT_LT(cc->transform().position().y, 1.0f + cc->skinWidth() + 0.01f);
  EXPECT_TRUE(hasFlag(cc->collisionFlags(), CollisionFlags::Sides));

  box("Ceiling", {0, 3.0f, 1}, {4, 0.2f, 2}, true);
  physics().syncTransforms();
  CollisionFlags f = cc->move({0, 2, 0});
  EXPECT_TRUE(hasFlag(f, CollisionFlags::Above));
  EXPECT_LT(cc->transform().position().y + 1.0f, 2.9f + 0.01f);
}

TEST_F(CharacterControllerTest, RaysSeeTheControllerAndItsOwnMovesIgnoreIt) {
  auto hit = physics().raycast({0, 1, -5}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->tag, "Player");
  cc->move({0, 0, 0.5f});
  hit = physics().raycast({0, 1, -5}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, 0.5f - cc->radius(), 0.02f);
}

} // namespace
} // namespace engine::testing
