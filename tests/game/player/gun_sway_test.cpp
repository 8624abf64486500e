/*
 * Drives the weapon rig's GunSway and reads the lag back from the rig's Ironsights, whose side and
 * raise carry it. The first test needs a whole rig with a gun and some settling time before the
 * view is turned; the second calls start() on a bare GunSway, because that is where the bob
 * factors are limited and scaled.
 */
#include "game/player/gun_sway.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/mathf.h"
#include "game/player/ironsights.h"
#include "game/player/smooth_mouse_look.h"
#include "tests/game/player/weapon_fixture.h"

namespace {

using player_testing::WeaponRigTest;

class GunSwayTest : public WeaponRigTest {
protected:
  Ironsights* sights() const { return playerObject()->get<Ironsights>(); }
  GunSway* sway() const { return engine::World::get().findFirst<GunSway>(); }
  float yawOf(engine::GameObject* o) const { return o->transform().localEulerAngles().y; }
};

TEST_F(GunSwayTest, TheWeaponsTurnWithTheViewAndTrailAFastTurnWithinTheLimit) {
  buildWithGun(1);
  advance(1.5);
  ASSERT_NE(sway(), nullptr);
  engine::GameObject* view = sway()->cameraObj.get();
  ASSERT_NE(view, nullptr);

  look()->rotationX += 40; // a fast turn to the right
  float mostLeft = 0;
  // The limit is checked on every frame, and the lowest side value is kept, because the lag is
  // brief and a right turn makes it negative.
  for (int i = 0; i < 20; ++i) {
    stepFrames(1);
    mostLeft = std::min(mostLeft, sights()->side);
    EXPECT_LE(std::fabs(sights()->side), sway()->swingAmt + 1e-6f);
    EXPECT_LE(std::fabs(sights()->raise), sway()->swingAmt + 1e-6f);
  }
  EXPECT_LT(mostLeft, 0.0f) << "turning right leaves the weapon to the left";
  advance(2.0);
  EXPECT_NEAR(sights()->side, 0.0f, 1e-4f) << "a still view has no lag";
  float gap = engine::mathf::deltaAngle(yawOf(view), yawOf(sway()->gameObject()));
  EXPECT_LT(std::fabs(gap), 1.0f) << "standing, nothing turns the weapons off the view";
  // Shows that the weapons really followed the 40 degree turn: the small gap above would also hold
  // if neither object had turned.
  EXPECT_GT(std::fabs(engine::mathf::deltaAngle(0, yawOf(sway()->gameObject()))), 20.0f);
}

TEST_F(GunSwayTest, BobFactorsAreLimitedAndScaleTheWalkingBob) {
  struct Case {
    float amount, expectedYaw;
  };
  // -1 is raised to 0 and gives 0, 0.5 gives half of 16, and 3 is cut to 1 and gives the full 16.
  for (auto c : {Case{-1.0f, 0.0f}, Case{0.5f, 8.0f}, Case{3.0f, 16.0f}}) {
    SCOPED_TRACE(c.amount);
    GunSway s;
    s.walkBobYawAmount = c.amount;
    s.start();
    EXPECT_FLOAT_EQ(s.gunBobYaw, c.expectedYaw);
    EXPECT_GE(s.walkBobYawAmount, 0.0f);
    EXPECT_LE(s.walkBobYawAmount, 1.0f);
  }
}

} // namespace
