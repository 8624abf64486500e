/*
 * Runs the player rig and checks how the camera recovers from a kick, at what height it rides and
 * how a landing reaches the weapon. The tests turn the camera or jump, step some frames and
 * compare the result with the public values of the kick component.
 */
#include "game/player/camera_kick.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/mathf.h"
#include "engine/scene/time.h"
#include "game/player/ironsights.h"
#include "tests/game/player/player_rig_fixture.h"

namespace {

using player_testing::PlayerRigTest;

class CameraKickTest : public PlayerRigTest {
protected:
  engine::Transform& camera() { return engine::Camera::main()->transform(); }
};

TEST_F(CameraKickTest, AKickSettlesEightTimesFasterInTheFirstSecond) {
  buildMap(0.3);
  struct Case {
    double at;
    float speed;
  };
  for (auto c : {Case{0.5, 32}, Case{2.0, 4}}) {
    SCOPED_TRACE(c.at);
    // Both cases share one running level, so only the time still missing is advanced.
    advance(c.at - engine::Time::timeSinceLevelLoad());
    camera().setLocalEulerAngles({10, 0, 0});
    stepFrames(1);
    EXPECT_EQ(kick()->returnSpeed, c.speed);
    float left = engine::mathf::angle(camera().localRotation(), glm::quat(1, 0, 0, 0));
    // One frame of 1/60 s takes off dt x speed of the angle: at 32 about 4.7 of the 10 degrees are
    // left, at 4 about 9.3.
    EXPECT_NEAR(left, 10 * (1 - engine::Time::smoothDeltaTime() * c.speed), 0.05f);
  }
  advance(3.0);
  EXPECT_LT(engine::mathf::angle(camera().localRotation(), glm::quat(1, 0, 0, 0)), 0.1f);
}

TEST_F(CameraKickTest, TheCameraRidesAtTheEyeHeightAboveTheBody) {
  buildMap();
  stepFrames(1);
  glm::vec3 body = playerObject()->transform().position();
  glm::vec3 cam = camera().position();
  EXPECT_NEAR(cam.y - body.y, kick()->dampOriginY, 1e-4f);
  EXPECT_NEAR(kick()->dampOriginY, walker()->midPos, 0.02f);
  // The holder and the weapon holder go along.
  EXPECT_NEAR(glm::length(camera().parent()->position() - cam), 0, 1e-4f);
}

TEST_F(CameraKickTest, TheLandingDipIsHandedToTheWeaponPlacement) {
  buildMap();
  press("Jump");
  while (!walker()->grounded || walker()->jumping) stepFrames(1);
  stepFrames(3);
  auto* sights = playerObject()->get<Ironsights>();
  // The dip must still be under way, or the comparison below could pass with two zeros.
  ASSERT_LT(kick()->landValue, 0);
  EXPECT_FLOAT_EQ(sights->jumpAmt, kick()->landValue / 96);
}

} // namespace
