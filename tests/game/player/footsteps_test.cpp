/*
 * Drives a full player rig and checks the step clips, ground tags, head bob and climbing state
 * that come out of it. Where only the choice of clip matters, a test sets the walker's flags or
 * the surface tag by hand and asks for one step through lastStep(). The others run real frames
 * after pushing the stick by touch, teleporting the player or leaving it standing, then read what
 * has changed. Step clips are compared by prefix, so the rest of a name is left open.
 */
#include "game/player/footsteps.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/time.h"
#include "game/player/horizontal_bob.h"
#include "game/player/ladder.h"
#include "game/player/vertical_bob.h"
#include "tests/game/player/player_rig_fixture.h"

namespace {

using player_testing::PlayerRigTest;

class FootstepsTest : public PlayerRigTest {
protected:
  void SetUp() override {
    PlayerRigTest::SetUp();
    buildMap();
  }
  Footsteps* steps() const { return playerObject()->get<Footsteps>(); }
  // The sound log is cleared first, so an empty result means that this very step was silent and
  // not that an older clip was missed.
  std::string lastStep() {
    clearSounds();
    steps()->FootstepSfx();
    auto played = soundsAtPoint();
    return played.empty() ? "" : played.back();
  }
  // Searching backwards from position 0 can match only at the start, which makes rfind a prefix
  // test.
  static bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
  }
};

TEST_F(FootstepsTest, TheSurfaceTagPicksTheSteps) {
  struct Case {
    std::string tag, clipPrefix;
  };
  // The last two rows cover the fallback to dirt. A "Water" tag gets dirt steps too, because the
  // water clip depends on the inWater flag and not on the tag.
  for (auto c : {Case{"Wood", "woodStep"}, Case{"Metal", "metalStep"}, Case{"Dirt", "dirtStep"},
                 Case{"Untagged", "dirtStep"}, Case{"Water", "dirtStep"}}) {
    SCOPED_TRACE(c.tag);
    steps()->materialType = c.tag;
    EXPECT_TRUE(startsWith(lastStep(), c.clipPrefix));
    EXPECT_FLOAT_EQ(steps()->volumeAmt, 1.0f);
  }
}

TEST_F(FootstepsTest, LaddersAndWaterHaveTheirOwnStepsAndLandingsSilenceSteps) {
  walker()->climbing = true;
  EXPECT_TRUE(startsWith(lastStep(), "climbStep"));
  // Each flag is cleared before the next is set, so every step is asked for in one state only.
  walker()->climbing = false;
  walker()->inWater = true;
  EXPECT_TRUE(startsWith(lastStep(), "waterStep"));
  walker()->inWater = false;
  // The landing time is moved back by hand and no frame runs before the step, so its age is exact:
  // 0.3 s lies inside the silent 0.4 s, 0.5 s below lies outside.
  walker()->landStartTime = engine::Time::time() - 0.3f;
  EXPECT_EQ(lastStep(), "") << "within 0.4 s of a landing";
  walker()->landStartTime = engine::Time::time() - 0.5f;
  EXPECT_NE(lastStep(), "");
}

TEST_F(FootstepsTest, TheMovementKeepsTheGroundTagCurrent) {
  EXPECT_EQ(steps()->materialType, "Dirt");
  EXPECT_EQ(walker()->landfx->name, "dirtLand");
  // The box's top is wood.
  teleport({0, 1.4f, 8});
  advance(0.5);
  EXPECT_EQ(steps()->materialType, "Wood");
  EXPECT_EQ(walker()->landfx->name, "woodLand");
}

TEST_F(FootstepsTest, WalkingBobsTheHeadAndStepsOncePerCycle) {
  auto& input = engine::Input::get();
  clearSounds();
  // The touch needs a frame at its starting point before it moves, so that the 100 units of travel
  // count as a push of the stick.
  input.touchBegin(1, 150, 120);
  stepFrames(1);
  input.touchMove(1, 150, 220);
  // Both start values lie far outside the range of eye heights, so the first frame replaces them.
  float lowest = 10, highest = -10;
  for (int i = 0; i < 360; ++i) {
    stepFrames(1);
    lowest = std::min(lowest, kick()->dampOriginY);
    highest = std::max(highest, kick()->dampOriginY);
  }
  input.touchEnd(1);
  stepFrames(2);
  auto played = soundsAtPoint();
  long steps = std::count_if(played.begin(), played.end(),
                             [](const std::string& s) { return startsWith(s, "dirtStep"); });
  // The vertical bob's cycle runs at its speed times the stick's 0.32: about 0.6 cycles/s.
  auto* bob = playerObject()->get<VerticalBob>();
  float cycles = 6.0f * bob->bobbingSpeed * 0.32f / 6.2831853f;
  // Keeping the cycle count well between 3 and 4 makes the expected 3 steps independent of where
  // in a cycle the walk starts or ends. A bobbingSpeed of 11 would give 6 * 11 * 0.32 / 6.283,
  // about 3.36.
  ASSERT_GT(cycles, 3.2f);
  ASSERT_LT(cycles, 3.8f);
  EXPECT_EQ(steps, 3);
  EXPECT_GT(highest - lowest, 0.005f);
}

TEST_F(FootstepsTest, AStandingPlayerBreathesAroundTheEyeHeight) {
  float lowest = 10, highest = -10;
  for (int i = 0; i < 360; ++i) {
    stepFrames(1);
    lowest = std::min(lowest, kick()->dampOriginY);
    highest = std::max(highest, kick()->dampOriginY);
  }
  float mid = walker()->midPos;
  // The two sides are checked apart, so a swing of the right size around the wrong height still
  // fails.
  EXPECT_NEAR(highest - mid, 0.015f, 0.004f);
  EXPECT_NEAR(mid - lowest, 0.015f, 0.004f);
}

TEST_F(FootstepsTest, ALadderLetsThePlayerClimbWhileInside) {
  engine::GameObject* ladder = engine::World::get().createObject("Ladder");
  ladder->transform().setPosition({-8, 2, 0});
  ladder->add<engine::BoxCollider>()->setSize({1.5f, 4, 1.5f});
  // A trigger reports contact without pushing back, so the player can stand inside the box, which
  // spans x -8.75 to -7.25 and y 0 to 4.
  ladder->get<engine::BoxCollider>()->setTrigger(true);
  ladder->add<Ladder>();
  teleport({-8, 0.8f, 0});
  advance(0.3);
  EXPECT_TRUE(walker()->climbing);
  // Pushing forward looking level climbs at 1 + a velocity change of 1 per step.
  auto& input = engine::Input::get();
  input.touchBegin(1, 150, 120);
  stepFrames(1);
  input.touchMove(1, 150, 220);
  float start = feet();
  advance(1.0);
  EXPECT_GT(feet() - start, 1.0f);
  input.touchEnd(1);
  // Leaving the volume ends the climb.
  teleport({-3, 0.8f, 0});
  advance(0.5);
  EXPECT_FALSE(walker()->climbing);
}

} // namespace
