/*
 * Checks Ironsights on the fixture's weapon rig: a test sets the player's state, the keys or the
 * stick, steps frames, and reads the main camera's field of view, the held weapon's local
 * position, and the values seen on the walker and the look. Each test lets the rig settle for at
 * least 1.5 s after building it, since a weapon that was only just switched to cannot aim. Tests
 * that loop over cases on a rig rebuild it for each one.
 */
#include "game/player/ironsights.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/animation/animation_state.h"
#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/input/key.h"
#include "engine/scene/time.h"
#include "game/player/fps_player.h"
#include "game/player/fps_rigid_body_walker.h"
#include "game/player/smooth_mouse_look.h"
#include "tests/game/player/weapon_fixture.h"

namespace {

using player_testing::WeaponRigTest;

constexpr int kRifle = 1;
constexpr float kFrame = 1.0f / 60.0f;

class IronsightsTest : public WeaponRigTest {
public:
  Ironsights* sights() const { return playerObject()->get<Ironsights>(); }
  float fov() const { return engine::Camera::main()->fieldOfView(); }
  // Counts exact clip names, so a test can demand one sound per change of aim and not merely that
  // it was heard.
  int soundsNamed(const std::string& clip) const {
    int n = 0;
    for (auto& name : soundsAtPoint()) n += name == clip;
    return n;
  }
  // Seconds until the field of view has covered 59.4 % of the way to `target` (what a
  // critically damped ease does in one smoothing time), stepping frames.
  float timeToEase(float from, float target) {
    // 0.406 is the share still left after 59.4 %: going from 60 to 55, the wait ends once the view
    // is within 2.03 degrees of 55.
    float start = engine::Time::time();
    for (int i = 0; i < 240; ++i) {
      stepFrames(1);
      if (std::fabs(fov() - target) <= 0.406f * std::fabs(from - target))
        return engine::Time::time() - start;
    }
    // Not there after 240 frames: 99 is far from any smoothing time expected here, so the caller's
    // check fails instead of the loop running on.
    return 99;
  }
  // The press and the drag fall in separate frames. The finger stays down afterwards, so the stick
  // is held until releaseStick ends the same touch, number 1.
  void holdStickForward() {
    auto& input = engine::Input::get();
    input.touchBegin(1, 150, 120);
    stepFrames(1);
    input.touchMove(1, 150, 220);
  }
  void releaseStick() { engine::Input::get().touchEnd(1); }
};

TEST_F(IronsightsTest, AimingEasesToTheWeaponsViewAndTheWeaponCameraFollowsAFrameBehind) {
  buildWithGun(kRifle);
  advance(1.5);
  engine::GameObject* weaponCam = engine::World::get().createObject("WeaponCamera");
  auto* cam = weaponCam->add<engine::Camera>();
  sights()->WeapCameraObj = weaponCam;
  ASSERT_FLOAT_EQ(held()->zoomFOV, 55);
  ASSERT_NEAR(fov(), 60, 0.01f);
  clearSounds();

  state()->zoomed = true;
  // The weapon camera shows the main view of the frame before, less 20 degrees: with the main view
  // at 60 before a step, it must read 40 after that step. Hence the value is saved before each
  // step and compared after it.
  float before = fov();
  for (int i = 0; i < 6; ++i) {
    stepFrames(1);
    EXPECT_NEAR(cam->fieldOfView(), before - 20, 1e-4f) << "frame " << i;
    before = fov();
  }
  advance(1.0);
  EXPECT_NEAR(fov(), 55, 0.05f);
  // One more frame lets the weapon camera take over the settled view: 55 - 20 = 35.
  stepFrames(1);
  EXPECT_NEAR(cam->fieldOfView(), 35, 0.05f);
  EXPECT_TRUE(sights()->aiming());
  EXPECT_TRUE(walker()->zoomSpeed) << "the walk slows while aiming";
  EXPECT_FLOAT_EQ(look()->sensitivityAmt, look()->sensitivity * sights()->zoomSensitivity);
  // One sound for the whole aim, although zoomed stayed set through all the frames above.
  EXPECT_EQ(soundsNamed("sightsUp"), 1);
  // The weapon comes to its aim position (idle sway while aiming is at most 1/4800).
  glm::vec3 p = heldObject()->transform().localPosition();
  EXPECT_NEAR(p.x, held()->weaponZoomXPosition, 0.002f);
  EXPECT_NEAR(p.y, held()->weaponZoomYPosition, 0.002f);

  state()->zoomed = false;
  advance(1.5);
  EXPECT_NEAR(fov(), 60, 0.05f);
  EXPECT_FALSE(walker()->zoomSpeed);
  EXPECT_FLOAT_EQ(look()->sensitivityAmt, look()->sensitivity);
  EXPECT_EQ(soundsNamed("sightsDown"), 1);
  p = heldObject()->transform().localPosition();
  EXPECT_NEAR(p.x, held()->weaponUnzoomXPosition, 0.003f);
  EXPECT_NEAR(p.y, held()->weaponUnzoomYPosition, 0.003f);
}

TEST_F(IronsightsTest, TheAimEasesFasterThanTheReturn) {
  buildWithGun(kRifle);
  advance(1.5);
  state()->zoomed = true;
  float in = timeToEase(60, 55);
  // The first ease must be over before the return is timed, because timeToEase is told that the
  // way back starts at 55.
  advance(1.0);
  state()->zoomed = false;
  float out = timeToEase(55, 60);
  // The return takes twice as long as the aim. Two frames, about 0.033 s, are allowed because the
  // time can only be read at whole frames.
  EXPECT_NEAR(in, 0.09f, 2 * kFrame);
  EXPECT_NEAR(out, 0.18f, 2 * kFrame);
}

TEST_F(IronsightsTest, NoAimWhereTheWeaponCannotAim) {
  struct Case {
    const char* what;
    std::function<void(IronsightsTest&)> arrange;
  };
  // Each entry puts a single obstacle in the way of a rig that could otherwise aim, so a failure
  // points to that one condition.
  const Case cases[] = {
      {"unarmed", [](IronsightsTest& t) { t.weapons()->SelectWeapon(0); }},
      {"during the ready time after a switch",
       [](IronsightsTest& t) { t.weapons()->switchTime = engine::Time::time(); }},
      {"reloading", [](IronsightsTest& t) { t.sights()->reloading = true; }},
      {"health 1", [](IronsightsTest& t) { t.record().blood = 1; }},
      {"running pose far in",
       [](IronsightsTest& t) {
         auto* pose = t.heldObject()->get<engine::Animation>()->state("RifleSprinting");
         // At speed 0 the clip does not play on from the half-way point set on the next line, so
         // the pose stays far in while the frames below run.
         pose->setSpeed(0);
         pose->setNormalizedTime(0.5f);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Called by hand, with TearDown at the end of the loop, so that no obstacle carries over into
    // the next case.
    SetUp();
    buildWithGun(kRifle);
    advance(2.5);
    c.arrange(*this);
    stepFrames(1);
    clearSounds();
    state()->zoomed = true;
    for (int i = 0; i < 20; ++i) {
      // Raised again before every step, so that the flag is up whatever the previous frame did to
      // it.
      if (std::string(c.what) == "reloading") sights()->reloading = true;
      stepFrames(1);
    }
    EXPECT_FALSE(sights()->aiming());
    EXPECT_NEAR(fov(), 60, 0.05f);
    EXPECT_FALSE(walker()->zoomSpeed);
    EXPECT_EQ(soundsNamed("sightsUp"), 0);
    TearDown();
  }
}

TEST_F(IronsightsTest, RunningForwardWidensTheViewAndStoppingNarrowsItAgain) {
  buildWithGun(kRifle);
  advance(1.5);
  // The run is made of three things: the sprint key named in the state, that same key held down,
  // and the stick pushed forward.
  state()->sprint = "q";
  engine::Input::get().setKeyHeld(engine::Key::Q, true);
  holdStickForward();
  advance(1.0);
  ASSERT_TRUE(walker()->sprintActive);
  EXPECT_NEAR(fov(), 85, 0.1f);
  EXPECT_FALSE(held()->canShoot) << "the gun is lowered while running";
  releaseStick();
  engine::Input::get().setKeyHeld(engine::Key::Q, false);
  stepFrames(2);
  // Two frames have passed since the release, so the ease is timed from the view as it is now and
  // not from 85.
  float back = timeToEase(fov(), 60);
  EXPECT_NEAR(back, 0.18f, 3 * kFrame);
  advance(1.0);
  EXPECT_NEAR(fov(), 60, 0.05f);
}

TEST_F(IronsightsTest, NothingMovesWhilePaused) {
  buildWithGun(kRifle);
  advance(1.5);
  state()->zoomed = true;
  // Three frames in, the aim is still easing. A view that then holds for half a second shows the
  // pause at work, not an ease that had already finished.
  stepFrames(3);
  float frozen = fov();
  glm::vec3 at = heldObject()->transform().localPosition();
  engine::Time::setTimeScale(0);
  advance(0.5);
  EXPECT_FLOAT_EQ(fov(), frozen);
  EXPECT_EQ(heldObject()->transform().localPosition(), at);
  engine::Time::setTimeScale(1);
}

TEST_F(IronsightsTest, StandingStillTheWeaponSwaysLessWhileAiming) {
  struct Case {
    bool aiming;
    float amplitude;
  };
  // At rest the sway peaks at 1/800 = 0.00125; aiming cuts that to a sixth, 1/4800.
  for (auto c : {Case{false, 1.0f / 800}, Case{true, 1.0f / 4800}}) {
    SCOPED_TRACE(c.aiming);
    SetUp();
    buildWithGun(kRifle);
    advance(1.5);
    state()->zoomed = c.aiming;
    float most = 0;
    // Six seconds of frames give the slow sway time to reach its peak on either axis; the 2 %
    // allowance covers a peak that falls between two frames.
    for (int i = 0; i < 6 * 60; ++i) {
      stepFrames(1);
      most = std::max({most, std::fabs(sights()->idleX), std::fabs(sights()->idleY)});
    }
    EXPECT_NEAR(most, c.amplitude, c.amplitude * 0.02f);
    TearDown();
  }
}

TEST_F(IronsightsTest, TheSniperScopeNarrowsTheAimAndLeavingItWidensItAgain) {
  constexpr int kSniper = 19;
  buildWithGun(kSniper, 10, 3, 1.3f);
  advance(1.5);
  state()->zoomed = true;
  advance(1.0);
  const float sights = fov();
  // HideWp puts the scope on and ShowWp takes it off. Both change the held weapon's zoomFOV, so it
  // is read again after each call instead of being kept from the start.
  hud()->HideWp();
  ASSERT_TRUE(hud()->bSight);
  const float scoped = held()->zoomFOV;
  ASSERT_LT(scoped, sights);
  advance(1.0);
  EXPECT_NEAR(fov(), scoped, 0.05f);
  hud()->ShowWp();
  advance(1.0);
  EXPECT_NEAR(fov(), held()->zoomFOV, 0.05f);
  // Without this the check above would also pass if zoomFOV had stayed at the scope's value.
  EXPECT_GT(fov(), scoped);
}

} // namespace
