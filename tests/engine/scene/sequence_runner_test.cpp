/*
 * Drives a sequence runner by hand, without the world's frame loop: the tests begin frames on
 * their own clock and call resume for one wait kind at a time. A coroutine body is handed to the
 * runner, which runs it up to its first wait; the returned handle then tells whether the sequence
 * has ended. The segments write to the shared event log, which is compared with the expected
 * order. A next-frame wait needs a new frame begun on the clock first, so the order of frame and
 * resume calls matters throughout.
 */
#include "engine/scene/sequence_runner.h"

#include <gtest/gtest.h>

#include "engine/scene/clock.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

using Events = std::vector<std::string>;

class SeqHost : public Component {};

// Logs each segment, waiting `w` between them.
Routine steps(std::string label, Wait w, int waits) {
  for (int i = 0; i < waits; ++i) {
    record(label + ":" + std::to_string(i));
    co_await w;
  }
  record(label + ":end");
}

// A runner of its own on a clock of its own; hosts live in the world so they can be destroyed.
class SequenceRunnerTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    host = world().createObjectWith<SeqHost>("Host");
  }
  Seq run(std::string name, Routine body, Component* on = nullptr) {
    // The routine gives up the coroutine here, so it no longer owns it when it goes out of scope.
    // The state is read from the promise before start is entered, because a body may already
    // finish inside start.
    auto h = body.release();
    return Seq(runner.start(on ? *on : *host, std::move(name), h, h.promise().state));
  }
  void frame(double dt = 0.1) { clock.beginFrame(dt); }

  // Declared before the runner, which is constructed from it and so must also be destroyed first.
  Clock clock;
  SequenceRunner runner{clock};
  SeqHost* host = nullptr;
};

TEST_F(SequenceRunnerTest, StartRunsTheFirstSegmentAndEachWaitIsResumedAtItsOwnStep) {
  struct Case {
    const char* what;
    Wait wait;
    WaitKind resumedAt;
  };
  for (auto& c : {Case{"next frame", wait::nextFrame(), WaitKind::NextFrame},
                  Case{"end of frame", wait::endOfFrame(), WaitKind::EndOfFrame},
                  Case{"physics step", wait::nextPhysicsStep(), WaitKind::PhysicsStep}}) {
    events().clear();
    Seq s = run(c.what, steps("s", c.wait, 1));
    EXPECT_EQ(events(), (Events{"s:0"})) << c.what;
    // The next-frame case would stay suspended without this, since such a wait is not resumed in
    // the frame it began in.
    frame();
    for (WaitKind other : {WaitKind::NextFrame, WaitKind::EndOfFrame, WaitKind::PhysicsStep})
      if (other != c.resumedAt) runner.resume(other);
    EXPECT_FALSE(s.isDone()) << c.what;
    runner.resume(c.resumedAt);
    EXPECT_EQ(events(), (Events{"s:0", "s:end"})) << c.what;
    EXPECT_TRUE(s.isDone()) << c.what;
  }
  EXPECT_EQ(runner.size(), 0u);
}

TEST_F(SequenceRunnerTest, AFrameWaitBegunInThisFrameWaitsForTheNextOne) {
  Seq s = run("s", steps("s", wait::nextFrame(), 2));
  runner.resume(WaitKind::NextFrame); // same frame as the wait began
  EXPECT_EQ(events(), (Events{"s:0"}));
  frame();
  runner.resume(WaitKind::NextFrame);
  runner.resume(WaitKind::NextFrame); // the new wait began in this frame
  EXPECT_EQ(events(), (Events{"s:0", "s:1"}));
}

TEST_F(SequenceRunnerTest, AWaitBegunDuringAPassIsNotResumedInThatPass) {
  Seq s = run("s", steps("s", wait::endOfFrame(), 3));
  // One segment per pass: s:0 was logged by start, this pass gives s:1, the next s:2, and the
  // third s:end.
  runner.resume(WaitKind::EndOfFrame);
  EXPECT_EQ(events(), (Events{"s:0", "s:1"}));
  // A sequence started during a pass waits for the next pass too.
  Seq late;
  // The coroutine reaches its captures through the lambda object, so the lambda is a named local
  // that outlives the passes below.
  auto starter = [&]() -> Routine {
    co_await wait::endOfFrame();
    late = run("late", steps("late", wait::endOfFrame(), 1));
  };
  run("starter", starter());
  events().clear();
  runner.resume(WaitKind::EndOfFrame);
  EXPECT_EQ(events(), (Events{"s:2", "late:0"}));
  events().clear();
  runner.resume(WaitKind::EndOfFrame);
  EXPECT_EQ(events(), (Events{"s:end", "late:end"}));
}

TEST_F(SequenceRunnerTest, TimedAndConditionWaitsAreCheckedInTheFramePass) {
  bool open = false;
  // At half speed the scaled 0.1 s needs two frames of 0.1 s, while the real one needs a single
  // frame.
  clock.setTimeScale(0.5);
  Seq scaled = run("scaled", steps("scaled", wait::seconds(0.1), 1));
  Seq real = run("real", steps("real", wait::realSeconds(0.1), 1));
  Seq cond = run("cond", steps("cond", wait::until([&] { return open; }), 1));
  events().clear();
  frame(0.1); // 0.05 scaled, 0.1 real
  runner.resume(WaitKind::NextFrame);
  EXPECT_EQ(events(), (Events{"real:end"}));
  open = true;
  frame(0.1);                          // 0.1 scaled
  runner.resume(WaitKind::EndOfFrame); // none of them is an end-of-frame wait
  EXPECT_EQ(events(), (Events{"real:end"}));
  runner.resume(WaitKind::NextFrame);
  EXPECT_EQ(events(), (Events{"real:end", "scaled:end", "cond:end"}));
}

TEST_F(SequenceRunnerTest, StoppingEndsOneSequenceByHandleOrTheHostsByName) {
  SeqHost* other = world().createObjectWith<SeqHost>("Other");
  Seq a = run("blink", steps("a", wait::nextFrame(), 5));
  Seq b = run("blink", steps("b", wait::nextFrame(), 5));
  Seq c = run("walk", steps("c", wait::nextFrame(), 5));
  Seq d = run("blink", steps("d", wait::nextFrame(), 5), other);
  runner.stop(*a.state());
  EXPECT_TRUE(a.isDone());
  const std::string blink = "blink";
  // A name limits the stop to this host's sequences so called; the null below means all of this
  // host's.
  runner.stop(*host, &blink);
  EXPECT_TRUE(b.isDone());
  EXPECT_FALSE(c.isDone());
  EXPECT_FALSE(d.isDone());
  runner.stop(*host, nullptr);
  EXPECT_TRUE(c.isDone());
  events().clear();
  frame();
  runner.resume(WaitKind::NextFrame);
  EXPECT_EQ(events(), (Events{"d:1"}));
  EXPECT_EQ(runner.size(), 1u);
}

TEST_F(SequenceRunnerTest, ASequenceStoppedWhileItRunsEndsAtItsNextWait) {
  Seq self;
  auto body = [&]() -> Routine {
    // The body uses self, which is assigned only after run returns, so it has to wait once before
    // touching it.
    co_await wait::endOfFrame();
    record("before");
    runner.stop(*self.state());
    record("still running");
    co_await wait::nextFrame();
    record("after");
  };
  self = run("self", body());
  runner.resume(WaitKind::EndOfFrame);
  EXPECT_EQ(events(), (Events{"before", "still running"}));
  EXPECT_TRUE(self.isDone());
  frame();
  runner.resume(WaitKind::NextFrame);
  EXPECT_EQ(events(), (Events{"before", "still running"}));
  EXPECT_EQ(runner.size(), 0u);
}

TEST_F(SequenceRunnerTest, EndingAllLeavesNothingToResume) {
  // Both ways of emptying the runner must mark the handles done. The second round also shows that
  // an emptied runner takes new sequences.
  for (bool destroyFrames : {true, false}) {
    Seq a = run("a", steps("a", wait::nextFrame(), 3));
    Seq b = run("b", steps("b", wait::endOfFrame(), 3));
    if (destroyFrames)
      runner.destroyAll();
    else
      runner.releaseAll();
    EXPECT_EQ(runner.size(), 0u);
    EXPECT_TRUE(a.isDone());
    EXPECT_TRUE(b.isDone());
    events().clear();
    frame();
    runner.resume(WaitKind::NextFrame);
    runner.resume(WaitKind::EndOfFrame);
    EXPECT_TRUE(events().empty());
  }
}

} // namespace
} // namespace engine::testing
