#include "game/player/fps_rigid_body_walker.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/time.h"
#include "tests/game/player/player_rig_fixture.h"

namespace {

using player_testing::PlayerRigTest;

class WalkerTest : public PlayerRigTest {
protected:
  void SetUp() override {
    PlayerRigTest::SetUp();
    buildMap();
    record().defensePower = 1;
  }
  // Highest the feet get within `seconds` of frames.
  float peakFeetOver(double seconds) {
    float peak = feet();
    double until = engine::Time::unscaledTime() + seconds;
    while (engine::Time::unscaledTime() < until) {
      stepFrames(1);
      peak = std::max(peak, feet());
    }
    return peak;
  }
};

TEST_F(WalkerTest, TheDerivedHeightsFollowThePlayersHeight) {
  auto* w = walker();
  EXPECT_NEAR(w->standingCamHeight, 0.6384f, 1e-4f);
  EXPECT_NEAR(w->crouchingCamHeight, 0.3192f, 1e-4f);
  EXPECT_NEAR(w->crouchingCapsuleHeight, 0.95f, 1e-4f);
  EXPECT_NEAR(w->jumpSpeed, 3.0f, 1e-6f);
  // Standing for a while the capsule has grown to its standing height.
  EXPECT_NEAR(w->capsuleHeight(), 1.52f, 0.04f);
  EXPECT_TRUE(w->grounded);
  EXPECT_NEAR(feet(), 0.0f, 0.05f);
}

TEST_F(WalkerTest, AJumpRisesByTheJumpSpeedAgainstTheExtraGravityAndKicksOnLanding) {
  float start = feet();
  clearSounds();
  press("Jump");
  EXPECT_TRUE(walker()->jumping || !walker()->grounded);
  // sqrt(2 * 3 * 15) upward against 9.81 + 15 of gravity: about 1.81 m.
  float apex = peakFeetOver(2.0) - start;
  EXPECT_NEAR(apex, 90.0f / (2 * 24.81f), 0.12f);
  EXPECT_TRUE(walker()->grounded);
  EXPECT_FALSE(walker()->jumping);
  auto played = soundsAtPoint();
  EXPECT_NE(std::find(played.begin(), played.end(), "jumpfx"), played.end());
  EXPECT_NE(std::find(played.begin(), played.end(), "dirtLand"), played.end());
}

TEST_F(WalkerTest, LandingDipsTheWeaponAndPlaysTheCameraClip) {
  press("Jump");
  // Wait for the landing, then watch the dip.
  while (!walker()->grounded || walker()->jumping) stepFrames(1);
  auto* anim = engine::Camera::main()->gameObject()->get<engine::Animation>();
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->isPlaying("CameraLand"));
  float deepest = 0;
  for (int i = 0; i < 30; ++i) {
    stepFrames(1);
    deepest = std::min(deepest, kick()->landValue);
  }
  EXPECT_LT(deepest, -2.0f);
  EXPECT_EQ(kick()->landValue, 0.0f) << "the dip is over after its 0.35 s";
}

TEST_F(WalkerTest, JumpsAreRefusedWhileAimingCrouchedOrJustAfterALanding) {
  struct Case {
    std::string why;
    std::function<void(WalkerTest&)> setUp;
  };
  std::vector<Case> cases = {
      {"aiming", [](WalkerTest& t) { t.state()->zoomed = true; }},
      {"crouched",
       [](WalkerTest& t) {
         t.press("Crouch");
         t.advance(0.6);
       }},
      {"just landed", [](WalkerTest& t) { t.walker()->landStartTime = engine::Time::time(); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.why);
    c.setUp(*this);
    float start = feet();
    press("Jump");
    EXPECT_LT(peakFeetOver(0.5) - start, 0.1f);
    state()->zoomed = false;
    advance(1.0);
  }
  // The jump press stood the crouched player up.
  EXPECT_FALSE(walker()->crouched);
}

TEST_F(WalkerTest, CrouchingUnderALowCeilingKeepsThePlayerDownUntilTheRoomIsClear) {
  press("Crouch");
  advance(0.6);
  ASSERT_TRUE(walker()->crouched);
  EXPECT_NEAR(walker()->capsuleHeight(), 0.95f, 0.05f);
  EXPECT_NEAR(walker()->midPos, walker()->crouchingCamHeight, 0.08f);
  teleport({10, 0.5f, 0});
  advance(0.5);
  press("Crouch");
  advance(0.5);
  EXPECT_TRUE(walker()->crouched) << "no head room under the ceiling";
  teleport({14, 0.5f, 0});
  advance(0.5);
  press("Crouch");
  advance(1.0);
  EXPECT_FALSE(walker()->crouched);
  EXPECT_NEAR(walker()->capsuleHeight(), 1.52f, 0.04f);
}

TEST_F(WalkerTest, FallsHurtTwiceTheirHeightAboveTheThreshold) {
  struct Case {
    float drop, defence, damage;
  };
  for (auto c : {Case{5.5f, 1, 0}, Case{5.6f, 1, 11.2f}, Case{6, 1, 12}, Case{6, 0.5f, 6},
                 Case{10, 1, 20}}) {
    SCOPED_TRACE("drop " + std::to_string(c.drop));
    record().blood = 100;
    record().defensePower = c.defence;
    ASSERT_TRUE(walker()->grounded);
    // The landing step measures from where the fall began.
    walker()->falling = true;
    walker()->fallStartLevel = playerObject()->transform().position().y + c.drop;
    engine::World::get().step(0.02);
    EXPECT_NEAR(100 - record().blood, c.damage, 0.05f);
    advance(0.5);
  }
}

TEST_F(WalkerTest, AFallFromHighUpHurtsOnLanding) {
  teleport({0, 12, 0});
  advance(3.0);
  ASSERT_TRUE(walker()->grounded);
  // About 11 m between the start of the fall and the landing step, which may sink a little into
  // the floor at that speed.
  EXPECT_GT(100 - record().blood, 20.0f);
  EXPECT_LT(100 - record().blood, 24.0f);
}

TEST_F(WalkerTest, TheStickWalksThePlayerAlongItsView) {
  glm::vec3 start = playerObject()->transform().position();
  auto& input = engine::Input::get();
  input.touchBegin(1, 150, 120);
  stepFrames(1);
  input.touchMove(1, 150, 220); // past the stick's radius: full forward
  advance(2.0);
  input.touchEnd(1);
  stepFrames(2);
  glm::vec3 moved = playerObject()->transform().position() - start;
  // The stick gives at most its radius x 0.006 = 0.32 of the walk speed 4.
  EXPECT_NEAR(moved.z, 2.0f * 4 * 0.32f, 0.3f);
  EXPECT_NEAR(moved.x, 0.0f, 0.05f);
}

} // namespace

namespace {

TEST_F(WalkerTest, APlatformOnTheMovingLayerCarriesThePlayer) {
  engine::GameObject* platform = engine::World::get().createObject("Platform");
  platform->setLayer(15);
  platform->transform().setPosition({20, 0.25f, 0});
  platform->add<engine::BoxCollider>()->setSize({4, 0.5f, 4});
  platform->add<engine::Rigidbody>()->setKinematic(true);
  teleport({20, 1.3f, 0});
  advance(0.5);
  ASSERT_TRUE(walker()->parentState);
  EXPECT_EQ(playerObject()->parent(), platform);
  float x = playerObject()->transform().position().x;
  for (int i = 0; i < 30; ++i) {
    platform->transform().setPosition(platform->transform().position() + glm::vec3(0.02f, 0, 0));
    stepFrames(1);
  }
  EXPECT_NEAR(playerObject()->transform().position().x - x, 0.6f, 0.1f);
}

} // namespace

namespace {

TEST_F(WalkerTest, AWallStopsTheForwardPushButNotTheStrafe) {
  engine::GameObject* wall = engine::World::get().createObject("Wall");
  wall->transform().setPosition({0, 1.5f, 2.5f});
  auto* box = wall->add<engine::BoxCollider>();
  box->setSize({10, 3, 0.5f});
  box->setStatic(true);
  auto& input = engine::Input::get();
  input.touchBegin(1, 150, 120);
  stepFrames(1);
  input.touchMove(1, 150, 220);
  advance(2.5);
  EXPECT_EQ(walker()->inputY, 0.0f) << "the probe sees the wall";
  float z = playerObject()->transform().position().z;
  EXPECT_LT(z, 2.25f - 0.33f);
  // Forward and right together: the forward part stays blocked, the strafe goes on.
  float x = playerObject()->transform().position().x;
  input.touchMove(1, 200, 220);
  advance(1.0);
  EXPECT_EQ(walker()->inputY, 0.0f);
  EXPECT_GT(walker()->inputX, 0.0f);
  EXPECT_GT(playerObject()->transform().position().x - x, 0.1f);
  EXPECT_NEAR(playerObject()->transform().position().z, z, 0.05f);
  input.touchEnd(1);
}

} // namespace

namespace {

// The forward wall probe is left out only when the stick's y and both kept values are a plain
// 0; every other start still probes, and none of them changes where the values end up.
TEST_F(WalkerTest, TheWallProbeIsLeftOutOnlyWhenNoForwardInputIsLeft) {
  advance(1.0);
  engine::PhysicsWorld* physics = engine::World::get().system<engine::PhysicsWorld>();
  ASSERT_NE(physics, nullptr);
  struct Case {
    const char* name;
    bool stickForward;
    float inputY, inputYSmoothed;
    long queries; // the ground probe and the ground ray, and the wall probe when it is made
  };
  for (const Case& c : {Case{"nothing left", false, 0.0f, 0.0f, 2},
                        Case{"the stick pushed forward", true, 0.0f, 0.0f, 3},
                        Case{"a kept input", false, 0.5f, 0.0f, 3},
                        Case{"a kept smoothed input", false, 0.0f, -0.5f, 3},
                        Case{"a kept negative zero", false, -0.0f, 0.0f, 3}}) {
    SCOPED_TRACE(c.name);
    auto& input = engine::Input::get();
    if (c.stickForward) {
      input.touchBegin(1, 150, 120);
      stepFrames(1);
      input.touchMove(1, 150, 220);
      stepFrames(1);
    }
    FPSRigidBodyWalker* w = walker();
    w->inputY = c.inputY;
    w->inputYSmoothed = c.inputYSmoothed;
    long before = physics->queryCount();
    w->fixedUpdate();
    EXPECT_EQ(physics->queryCount() - before, c.queries);
    // No wall ahead: the stick's y is taken whatever was kept.
    float expected = c.stickForward ? w->inputY : 0.0f;
    EXPECT_EQ(w->inputYSmoothed, expected);
    if (c.stickForward) {
      EXPECT_GT(w->inputY, 0.0f);
    } else {
      EXPECT_EQ(w->inputY, 0.0f);
      EXPECT_FALSE(std::signbit(w->inputY));
    }
    if (c.stickForward) {
      input.touchEnd(1);
      stepFrames(2);
    }
  }
}

} // namespace
