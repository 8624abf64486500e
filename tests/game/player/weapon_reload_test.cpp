/*
 * Drives the reload of a held gun through its whole life: requested by button or by an empty
 * magazine, completed on time, cut short by climbing or running, or filled in steps. Each test
 * builds a rig with given bullets, spare magazines, firing interval and reload time, lets 1.5 s
 * pass, raises a HUD flag or holds fire, and then advances simulated time to just before or after
 * the moment of interest. Results are read from the Ironsights reload flag and from the bullet and
 * magazine counters.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/key.h"
#include "game/player/fps_player.h"
#include "game/player/fps_rigid_body_walker.h"
#include "game/player/ironsights.h"
#include "game/player/weapon_behavior.h"
#include "tests/game/player/weapon_fixture.h"
#include "ui/ingame/play_ui.h"

namespace {

using player_testing::DamageReceiver;
using player_testing::WeaponRigTest;

constexpr int kRifle = 1;
constexpr float kReload = 1.0f;

class WeaponReloadTest : public WeaponRigTest {
protected:
  void SetUp() override { WeaponRigTest::SetUp(); }
  bool reloading() const { return playerObject()->get<Ironsights>()->reloading; }
  // Checks the gun in hand and its stored record together, so a reload that updates one and leaves
  // the other behind fails here.
  void expectCounters(int bullets, int clips) {
    EXPECT_EQ(held()->bulletsLeft, bullets);
    EXPECT_EQ(held()->ammo, clips);
    EXPECT_EQ(gunRecord(kRifle)->bullets, bullets);
    EXPECT_EQ(gunRecord(kRifle)->clips, clips);
  }
};

TEST_F(WeaponReloadTest, TheReloadButtonSwapsInAWholeMagazineAfterTheReloadTime) {
  buildWithGun(kRifle, 12, 3, 0.1f, kReload);
  advance(1.5); // past the quiet start of the level
  hud()->bReload = true;
  stepFrames(3);
  EXPECT_FALSE(hud()->bReload) << "the flag is taken when the reload starts";
  EXPECT_TRUE(reloading());
  // This stops about 0.1 s short of the one-second reload, where the counters must still be the
  // old ones; the next 0.2 s crosses the end. The 12 rounds left are not added to the new
  // magazine: the result is 30, not 42.
  advance(kReload - 0.1);
  expectCounters(12, 3);
  advance(0.2);
  EXPECT_FALSE(reloading());
  expectCounters(30, 2);
}

TEST_F(WeaponReloadTest, AnEmptyMagazineReloadsByItselfWhileMagazinesLast) {
  buildWithGun(kRifle, 2, 1, 0.1f, kReload);
  advance(1.5);
  holdFire(true);
  advance(0.5);
  holdFire(false);
  EXPECT_TRUE(reloading());
  advance(kReload + 0.1);
  expectCounters(30, 0);
  // With no magazine left an empty gun stays empty.
  holdFire(true);
  // Long enough to fire off all 30 rounds at 0.1 s each, about 3 s, with time to spare.
  advance(4.0);
  holdFire(false);
  advance(kReload + 0.5);
  EXPECT_FALSE(reloading());
  expectCounters(0, 0);
}

TEST_F(WeaponReloadTest, ClimbingCompletesALateReloadAndAbandonsAnEarlyOne) {
  struct Case {
    float at;
    int bullets, clips;
  };
  // With a one-second reload, climbing at 0.6 s grants the full magazine at once, while at 0.3 s
  // bullets and magazines stay at 12 and 3.
  for (auto c : {Case{0.6f, 30, 2}, Case{0.3f, 12, 3}}) {
    SCOPED_TRACE(c.at);
    // Each case gets a fresh rig by calling SetUp and TearDown by hand. GoogleTest still runs its
    // own pair around the body, so both must bear being called twice in a row.
    SetUp();
    buildWithGun(kRifle, 12, 3, 0.1f, kReload);
    advance(1.5);
    hud()->bReload = true;
    stepFrames(2);
    ASSERT_TRUE(reloading());
    advance(c.at * kReload);
    walker()->climbing = true;
    stepFrames(3);
    EXPECT_FALSE(reloading());
    expectCounters(c.bullets, c.clips);
    // Nothing more arrives when the abandoned reload's time is up.
    walker()->climbing = false;
    advance(kReload);
    expectCounters(c.bullets, c.clips);
    TearDown();
  }
}

// The request is raised at time zero and has led to nothing 1.5 s later, which is why the other
// tests let that time pass before they ask for a reload.
TEST_F(WeaponReloadTest, NoReloadInTheFirstSecondsOfALevel) {
  buildWithGun(kRifle, 12, 3, 0.1f, kReload);
  hud()->bReload = true;
  advance(kReload + 0.5);
  EXPECT_FALSE(reloading());
  expectCounters(12, 3);
}

// The gun is built with 0 bullets but starts with 30, and the refill costs none of its 3
// magazines.
TEST_F(WeaponReloadTest, AGunEmptiedEarlierComesBackWithAFullMagazine) {
  buildWithGun(kRifle, 0, 3, 0.1f, kReload);
  expectCounters(30, 3);
}

TEST_F(WeaponReloadTest, AMagazineOfSeveralStepsFillsStepByStepAndClosesItsAction) {
  buildWithGun(kRifle, 12, 3, 0.1f, kReload);
  advance(1.5);
  // Five rounds per step turn one reload into a series: 12, 17, 22, 27, then 30, because the last
  // step is capped at the magazine size instead of reaching 32.
  held()->bulletsToReload = 5;
  hud()->bReload = true;
  stepFrames(2);
  ASSERT_TRUE(reloading());
  struct Step {
    int bullets, clips;
  };
  // One spare magazine feeds the whole reload; the last step tops the magazine up.
  for (auto [bullets, clips] : {Step{17, 2}, Step{22, 2}, Step{27, 2}, Step{30, 2}}) {
    advance(kReload);
    expectCounters(bullets, clips);
  }
  stepFrames(2);
  EXPECT_FALSE(reloading());
  // The closing phase keeps the gun from firing for its length.
  DamageReceiver* target = placeTarget("GangsterBody");
  holdFire(true);
  // Stops a little before the closing phase ends, so a shot heard by now would have come too
  // early; the next 0.5 s passes the end and must bring one.
  advance(held()->reloadLastTime - 0.3);
  EXPECT_TRUE(target->heard.empty());
  advance(0.5);
  holdFire(false);
  EXPECT_FALSE(target->heard.empty());
}

TEST_F(WeaponReloadTest, AnInterruptedStepByStepReloadKeepsWhatIsAlreadyIn) {
  buildWithGun(kRifle, 12, 3, 0.1f, kReload);
  advance(1.5);
  held()->bulletsToReload = 5;
  hud()->bReload = true;
  stepFrames(2);
  // Two full steps fit into 2.2 s, giving 12 + 5 + 5 = 22 rounds for one magazine; climbing then
  // interrupts the third step.
  advance(2 * kReload + 0.2);
  walker()->climbing = true;
  stepFrames(3);
  walker()->climbing = false;
  EXPECT_FALSE(reloading());
  expectCounters(22, 2);
  advance(2 * kReload);
  expectCounters(22, 2);
}

TEST_F(WeaponReloadTest, AReloadLeavesTheScope) {
  constexpr int kSniper = 19;
  buildWithGun(kSniper, 3, 3, 1.3f, kReload);
  advance(1.5);
  hud()->bSight = true;
  hud()->bReload = true;
  stepFrames(3);
  EXPECT_FALSE(hud()->bSight);
  EXPECT_FALSE(hud()->bReload);
  EXPECT_TRUE(reloading());
}

TEST_F(WeaponReloadTest, RunningPastHalfTheReloadCompletesItAtOnce) {
  buildWithGun(kRifle, 12, 3, 0.1f, kReload);
  advance(1.5);
  state()->sprint = "q";
  auto& input = engine::Input::get();
  auto run = [&](bool on) {
    input.setKeyHeld(engine::Key::Q, on);
    if (on) {
      // The drag needs a frame between touch down and move, so that the input is seen as a
      // movement from the first point.
      input.touchBegin(1, 150, 120);
      stepFrames(1);
      input.touchMove(1, 150, 220);
    } else {
      input.touchEnd(1);
    }
  };
  hud()->bReload = true;
  stepFrames(2);
  ASSERT_TRUE(reloading());
  advance(0.6 * kReload);
  run(true);
  // Only about 0.9 s of the one-second reload have passed by the check, so the full magazine can
  // only come from the run and not from the timer.
  advance(0.3);
  EXPECT_FALSE(reloading());
  expectCounters(30, 2);
  EXPECT_TRUE(held()->sprintReloadState);
  run(false);
  stepFrames(2);
  EXPECT_FALSE(held()->sprintReloadState) << "cleared once the gun is up again";
}

} // namespace
