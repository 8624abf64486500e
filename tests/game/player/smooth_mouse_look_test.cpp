#include "game/player/smooth_mouse_look.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "tests/game/player/player_rig_fixture.h"
#include "ui/ingame/move_r.h"

namespace {

using player_testing::PlayerRigTest;

class LookTest : public PlayerRigTest {
protected:
  void SetUp() override {
    PlayerRigTest::SetUp();
    buildMap();
  }
  // A finger down at `from`, then moved by `delta` in one frame; the look judges the touch by
  // where it is after the move.
  void drag(glm::vec2 from, glm::vec2 delta) {
    auto& input = engine::Input::get();
    input.touchBegin(7, from.x, from.y);
    stepFrames(1);
    input.touchMove(7, from.x + delta.x, from.y + delta.y);
    stepFrames(1);
    input.touchEnd(7);
    stepFrames(2);
  }
};

TEST_F(LookTest, ADragTurnsBySensitivityAndFieldOfView) {
  struct Case {
    float sensitivity;
    glm::vec2 delta;
    float yaw, pitch;
  };
  // 0.18 x sensitivity x 60 x 0.0167 degrees per pixel.
  for (auto c : {Case{0.5f, {10, 0}, 0.9018f, 0}, Case{1.0f, {10, 0}, 1.8036f, 0},
                 Case{0.5f, {0, 10}, 0, 0.9018f}, Case{0.5f, {-20, -10}, -1.8036f, -0.9018f}}) {
    SCOPED_TRACE("sensitivity " + std::to_string(c.sensitivity));
    GameR::sensitivityValue = c.sensitivity;
    float yaw = look()->rotationX, pitch = look()->rotationY;
    drag({500, 200}, c.delta);
    EXPECT_NEAR(look()->rotationX - yaw, c.yaw, 1e-3f);
    EXPECT_NEAR(look()->rotationY - pitch, c.pitch, 1e-3f);
  }
  // The holder follows the target smoothly; dragging right turns right.
  advance(1.0);
  EXPECT_GT(look()->transform().eulerAngles().y, 0.5f);
}

TEST_F(LookTest, OnlyTouchesAtOrRightOfTheStickBoundTurn) {
  float bound = MoveR::sceneMove()->xLeftJoyStick;
  ASSERT_FLOAT_EQ(bound, 280);
  struct Case {
    float x;
    bool turns;
  };
  for (auto c : {Case{bound, true}, Case{bound - 1, false}, Case{700, true}}) {
    SCOPED_TRACE("x " + std::to_string(c.x));
    float yaw = look()->rotationX;
    drag({c.x - 10, 400}, {10, 0}); // ends at x
    EXPECT_EQ(look()->rotationX != yaw, c.turns);
  }
}

TEST_F(LookTest, AStillFingerOrAPausedGameDoesNotTurn) {
  auto& input = engine::Input::get();
  float yaw = look()->rotationX;
  input.touchBegin(3, 500, 200);
  stepFrames(5);
  EXPECT_EQ(look()->rotationX, yaw);
  input.touchEnd(3);
  stepFrames(1);

  engine::Time::setTimeScale(0);
  drag({500, 200}, {50, 0});
  EXPECT_EQ(look()->rotationX, yaw);
  engine::Time::setTimeScale(1);
}

TEST_F(LookTest, AnglesWrapAndClampToTheBounds) {
  struct Case {
    float angle, min, max, expected;
  };
  for (auto c : {Case{370, -360, 360, 10}, Case{-370, -360, 360, -10}, Case{100, -85, 85, 85},
                 Case{-90, -85, 85, -85}, Case{720, -360, 360, 0}})
    EXPECT_FLOAT_EQ(SmoothMouseLook::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST_F(LookTest, TheViewClimbOfFiringRaisesOnlyTheMovementsPitch) {
  look()->recoilY = 3;
  stepFrames(1);
  EXPECT_FLOAT_EQ(look()->inputY, look()->rotationY + 3);
}

TEST_F(LookTest, CreatingTheLookPlacesThePlayerAtTheStartPoint) {
  // The map's start point is at (0, 0.8, 0); the player then settled on the floor below it.
  glm::vec3 p = playerObject()->transform().position();
  EXPECT_NEAR(p.x, 0, 0.01f);
  EXPECT_NEAR(p.z, 0, 0.01f);
}

} // namespace
