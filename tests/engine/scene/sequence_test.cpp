/*
 * Runs coroutine sequences through the world's own frame loop and checks in which frame and phase
 * their waits resume, and what ends them. A sequence belongs to a host component; it runs to its
 * first wait inside start, and later segments run while the world is stepped. Segments log their
 * label with the current frame number, and the tests compare those entries. SetUp has already used
 * up frame 1, so a sequence started at the top of a test begins at frame 1 and its first
 * resumption comes in frame 2 at the earliest.
 */
#include "engine/scene/sequence.h"

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

using Events = std::vector<std::string>;

// Appends the frame number, so "a" logged in frame 3 becomes "a@3" and the prefix "a@" picks out
// the entries of one sequence.
void put(const std::string& what) {
  record(what + "@" + std::to_string(Time::frameCount()));
}

// Records each resumption with the frame it happened in.
Routine steps(Wait first, Wait second, std::string label) {
  put(label + ":begin");
  co_await first;
  put(label + ":1");
  co_await second;
  put(label + ":2");
}

Routine forever(std::string label) {
  for (;;) {
    co_await wait::nextFrame();
    put(label);
  }
}

// Tells whether its coroutine frame was destroyed.
struct Guard {
  bool* flag;
  ~Guard() { *flag = true; }
};
// The loop has no exit, so the guard's destructor runs only when the suspended coroutine frame is
// destroyed from outside. The flag must outlive that frame.
Routine guarded(bool* destroyed) {
  Guard g{destroyed};
  for (;;) co_await wait::nextFrame();
}

class SequenceTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    world().setFrameStep(0.1);
    host = makeRecorder("Host", "H");
    world().step(0.1); // frame 1: the host has started
    events().clear();
  }
  Recorder* host = nullptr;
};

TEST_F(SequenceTest, FirstSegmentRunsInsideStart) {
  bool reached = false;
  auto body = [](bool* r) -> Routine {
    *r = true;
    co_await wait::nextFrame();
  };
  Seq s = start(*host, body(&reached));
  EXPECT_TRUE(reached);
  EXPECT_TRUE(s.valid());
  EXPECT_FALSE(s.isDone());
  // The lambda is a temporary that is gone after this statement, so the flag is passed as a
  // parameter, which is kept in the coroutine frame, and not captured.
  Seq quick = start(*host, [](bool* r) -> Routine {
    *r = false;
    co_return;
  }(&reached));
  EXPECT_FALSE(reached);
  EXPECT_TRUE(quick.isDone()); // a body without waits is over when start returns
}

TEST_F(SequenceTest, WaitsResumeInTheirFrame) {
  // Expected frames are written as if the case began in frame 1, at 0.1 s. A wait of 0.25 s is
  // then due at 0.35 s and resumes in frame 4, at 0.4 s; the 0 s wait after it still takes one
  // more frame. Both physics waits resume in frame 2, because a 0.1 s frame holds more than one
  // physics step.
  struct Case {
    const char* label;
    Wait first, second;
    Events expected;
  };
  // The frame is 0.1 s; started after frame 1.
  std::vector<Case> cases = {
      {"nextFrame", wait::nextFrame(), wait::nextFrame(), {"begin@1", "1@2", "2@3"}},
      {"seconds", wait::seconds(0.25), wait::seconds(0), {"begin@1", "1@4", "2@5"}},
      {"realSeconds", wait::realSeconds(0.1), wait::realSeconds(0.3), {"begin@1", "1@2", "2@5"}},
      {"endOfFrame", wait::endOfFrame(), wait::endOfFrame(), {"begin@1", "1@2", "2@3"}},
      {"physics", wait::nextPhysicsStep(), wait::nextPhysicsStep(), {"begin@1", "1@2", "2@2"}},
  };
  for (auto& c : cases) {
    events().clear();
    // Cases share one running world, so the expected frames are shifted. The second case starts in
    // frame 7, base is 6, and "1@4" becomes "seconds:1@10".
    int64_t base = Time::frameCount() - 1;
    start(*host, steps(c.first, c.second, c.label));
    world().stepFrames(6);
    Events expected;
    for (auto& e : c.expected) {
      auto at = e.find('@');
      expected.push_back(std::string(c.label) + ":" + e.substr(0, at) + "@" +
                         std::to_string(std::stoll(e.substr(at + 1)) + base));
    }
    Events got = eventsStartingWith(std::string(c.label) + ":");
    EXPECT_EQ(got, expected) << c.label;
  }
}

TEST_F(SequenceTest, WaitsSitInTheFramePhases) {
  auto seq = [](Wait w, std::string label) -> Routine {
    co_await w;
    record(label);
  };
  host->on("update", [] { record("update"); });
  host->on("fixedUpdate", [] { record("fixed"); });
  host->on("lateUpdate", [] { record("late"); });
  host->on("draw", [] { record("draw"); });
  // The sequences are started in another order than the one they resume in, so the log shows the
  // phase of each wait and not the order of starting.
  start(*host, seq(wait::endOfFrame(), "end"));
  start(*host, seq(wait::nextFrame(), "frame"));
  start(*host, seq(wait::nextPhysicsStep(), "physics"));
  start(*host, seq(wait::until([] { return true; }), "until"));
  world().step(0.02);
  // The host's own entries carry a colon, as in "H:update", and are left out; the labels logged by
  // this test have none.
  Events got;
  for (auto& e : events())
    if (e.find(':') == std::string::npos) got.push_back(e);
  EXPECT_EQ(got, (Events{"fixed", "physics", "update", "frame", "until", "late", "draw", "end"}));
}

TEST_F(SequenceTest, EndOfFrameStartedDuringUpdateResumesThatFrame) {
  host->on("update", [this] {
    host->actions.erase("update");
    start(*host, steps(wait::endOfFrame(), wait::nextFrame(), "e"));
  });
  world().stepFrames(2);
  // Fixed updates come several times in a 0.1 s frame and would only clutter the order being
  // checked. The end-of-frame wait resumes after draw in frame 2, and the next-frame wait between
  // update and lateUpdate in frame 3.
  Events got;
  for (auto& e : events())
    if (e != "H:fixedUpdate") got.push_back(e);
  EXPECT_EQ(got, (Events{"H:update", "e:begin@2", "H:lateUpdate", "H:draw", "e:1@2", "H:update",
                         "e:2@3", "H:lateUpdate", "H:draw"}));
}

TEST_F(SequenceTest, TimeScaleZeroFreezesScaledWaitsOnly) {
  start(*host, steps(wait::seconds(0.1), wait::nextFrame(), "scaled"));
  start(*host, steps(wait::realSeconds(0.2), wait::nextFrame(), "real"));
  start(*host, steps(wait::nextPhysicsStep(), wait::nextFrame(), "physics"));
  start(*host, steps(wait::nextFrame(), wait::nextFrame(), "frame"));
  // Set after the starts, so the waits are already pending when scaled time stops. The real 0.2 s
  // still ends in frame 3, and next-frame waits go on as usual.
  Time::setTimeScale(0);
  world().stepFrames(5);
  EXPECT_EQ(eventsStartingWith("scaled:"), (Events{"scaled:begin@1"}));
  EXPECT_EQ(eventsStartingWith("physics:"), (Events{"physics:begin@1"}));
  EXPECT_EQ(eventsStartingWith("real:"), (Events{"real:begin@1", "real:1@3", "real:2@4"}));
  EXPECT_EQ(eventsStartingWith("frame:"), (Events{"frame:begin@1", "frame:1@2", "frame:2@3"}));
  Time::setTimeScale(1);
  // Frame 7 is the first with scaled time again: it brings the missing 0.1 s and the first physics
  // step. The next-frame wait begun in that physics step does not resume later in the same frame,
  // so there is no "physics:2" yet.
  world().step(0.1);
  EXPECT_EQ(eventsStartingWith("scaled:"), (Events{"scaled:begin@1", "scaled:1@7"}));
  EXPECT_EQ(eventsStartingWith("physics:"), (Events{"physics:begin@1", "physics:1@7"}));
}

TEST_F(SequenceTest, RealSecondsObjectRestartsOnEachAwait) {
  auto body = []() -> Routine {
    // One object is awaited three times, and each await counts its full 0.2 s afresh: two frames
    // each, giving frames 3, 5 and 7.
    RealSeconds pause(0.2);
    for (int i = 0; i < 3; ++i) {
      co_await pause;
      put("tick");
    }
  };
  // At this scale a scaled wait of 0.2 s would take eight frames, so ticks two frames apart can
  // only come from real time.
  Time::setTimeScale(0.25);
  Seq s = start(*host, body());
  world().stepFrames(7);
  EXPECT_EQ(eventsStartingWith("tick"), (Events{"tick@3", "tick@5", "tick@7"}));
  EXPECT_TRUE(s.isDone());
}

TEST_F(SequenceTest, UntilChecksFromTheNextFrameOn) {
  int checks = 0;
  bool ready = false;
  Seq s = start(*host, steps(wait::until([&] {
                               ++checks;
                               return ready;
                             }),
                             wait::nextFrame(), "u"));
  EXPECT_EQ(checks, 0);
  // Frames 2, 3 and 4 check the condition once each; it is not checked inside start.
  world().stepFrames(3);
  EXPECT_EQ(checks, 3);
  ready = true;
  world().step(0.1);
  EXPECT_EQ(eventsStartingWith("u:"), (Events{"u:begin@1", "u:1@5"}));

  // Another sequence can be waited on.
  Seq inner = start(*host, steps(wait::nextFrame(), wait::nextFrame(), "inner"));
  // The inner sequence ends in frame 7. The outer one was started later and is checked after it in
  // the same pass, so it goes on in frame 7 too.
  Seq outer = start(*host, steps(wait::until(inner), wait::nextFrame(), "outer"));
  world().stepFrames(4);
  EXPECT_TRUE(inner.isDone());
  EXPECT_EQ(eventsStartingWith("outer:"), (Events{"outer:begin@5", "outer:1@7", "outer:2@8"}));
}

TEST_F(SequenceTest, StopByHandleNameOrAll) {
  Seq a = start(*host, "Blink", forever("a"));
  Seq b = start(*host, "Blink", forever("b"));
  Seq c = start(*host, "Other", forever("c"));
  auto* otherHost = makeRecorder("Other", "O");
  Seq d = start(*otherHost, "Blink", forever("d"));
  world().step(0.1);
  EXPECT_EQ(eventsStartingWith("a@").size(), 1u);
  stop(a);
  EXPECT_TRUE(a.isDone());
  EXPECT_FALSE(b.isDone());
  stop(*host, "Blink");
  EXPECT_TRUE(b.isDone());
  EXPECT_FALSE(c.isDone());
  EXPECT_FALSE(d.isDone()); // another host's sequence of that name goes on
  stopAll(*host);
  EXPECT_TRUE(c.isDone());
  events().clear();
  world().step(0.1);
  EXPECT_EQ(eventsStartingWith("a@").size() + eventsStartingWith("b@").size() +
                eventsStartingWith("c@").size(),
            0u);
  EXPECT_EQ(eventsStartingWith("d@"), (Events{"d@3"}));
  // A sequence stopping itself ends at its next wait.
  Seq self;
  // The handle is filled in only when start returns, so the body gets its address and waits once
  // before reading it.
  auto body = [](Seq* me) -> Routine {
    co_await wait::nextFrame();
    stop(*me);
    put("after stop");
    co_await wait::nextFrame();
    put("never");
  };
  self = start(*host, body(&self));
  world().stepFrames(3);
  EXPECT_EQ(eventsStartingWith("after stop"), (Events{"after stop@4"}));
  EXPECT_TRUE(eventsStartingWith("never").empty());
  EXPECT_TRUE(self.isDone());
}

TEST_F(SequenceTest, EndsWithTheHostOrItsObjectButNotWhenDisabled) {
  bool destroyedFrame = false;
  Seq s = start(*host, guarded(&destroyedFrame));
  Seq t = start(*host, forever("t"));
  // Disabling only the component leaves its sequences running: t logs in both frames that follow.
  host->setEnabled(false);
  world().stepFrames(2);
  EXPECT_FALSE(s.isDone());
  EXPECT_EQ(eventsStartingWith("t@").size(), 2u);
  host->setEnabled(true);

  // Deactivating the object ends its sequences within this call, with no step in between, and
  // destroys their coroutine frames along with the locals in them.
  host->gameObject()->setActive(false);
  EXPECT_TRUE(s.isDone());
  EXPECT_TRUE(destroyedFrame);
  EXPECT_TRUE(t.isDone());
  host->gameObject()->setActive(true);
  world().stepFrames(2);
  EXPECT_EQ(eventsStartingWith("t@").size(), 2u); // reactivation does not bring it back

  // Deactivating an ancestor ends them too.
  auto* child = makeRecorder("Child", "C", host->gameObject());
  Seq u = start(*child, forever("u"));
  host->gameObject()->setActive(false);
  EXPECT_TRUE(u.isDone());
  host->gameObject()->setActive(true);

  // And destroying the host.
  bool destroyedToo = false;
  Seq v = start(*child, guarded(&destroyedToo));
  world().destroy(child);
  EXPECT_TRUE(v.isDone());
  EXPECT_TRUE(destroyedToo);
  Seq w = start(*host, forever("w"));
  world().destroy(host->gameObject());
  EXPECT_TRUE(w.isDone());
  world().stepFrames(2);
  EXPECT_TRUE(eventsStartingWith("w@").empty());
}

TEST_F(SequenceTest, StartOnAnotherComponentAndOnInactiveHost) {
  auto* other = makeRecorder("Other", "O");
  Seq s = start(*other, forever("o"));
  EXPECT_FALSE(s.isDone());
  world().destroy(other);
  EXPECT_TRUE(s.isDone()); // it belongs to its host, not to the caller

  LogCapture log;
  auto* hidden = makeRecorder("Hidden", "X");
  hidden->gameObject()->setActive(false);
  bool ran = false;
  // Calling the lambda creates the coroutine without running it; start would run the first
  // segment. On an inactive object it refuses, so the flag stays false, the handle is invalid and
  // a single error names the object.
  Seq none = start(*hidden, [](bool* r) -> Routine {
    *r = true;
    co_return;
  }(&ran));
  EXPECT_FALSE(ran);
  EXPECT_FALSE(none.valid());
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("Hidden"), std::string::npos) << log.errors()[0];
}

TEST_F(SequenceTest, SequenceDestroyingItsOwnHostMidSegmentIsSafe) {
  struct Bomb : Component {
    // The first segment runs in frame 2 and waits with fuse at 1, frame 3 waits with fuse at 0,
    // and frame 4 leaves the loop and destroys the host.
    int fuse = 2;
    Routine tick() {
      while (fuse-- > 0) co_await wait::nextFrame();
      World::get().destroy(gameObject());
      put("after destroy"); // the host's memory lives until the frame ends
      // Writes to a member of the destroyed host, which works only because its memory is kept
      // until the frame ends.
      fuse = 100;
      co_await wait::nextFrame();
      put("never");
    }
    // Qualified because the member start hides the free function of that name inside the struct.
    void start() override { engine::start(*this, "Tick", tick()); }
  };
  auto* bomb = world().createObjectWith<Bomb>("Bomb");
  Ref<Bomb> ref(bomb);
  world().stepFrames(5);
  EXPECT_FALSE(ref);
  EXPECT_EQ(eventsStartingWith("after destroy"), (Events{"after destroy@4"}));
  EXPECT_TRUE(eventsStartingWith("never").empty());

  // The same through a deactivation and a component destroy, started outside a frame.
  auto body = [](Component* self) -> Routine {
    self->gameObject()->setActive(false);
    put("deactivated");
    co_await wait::nextFrame();
    put("never");
  };
  // The body deactivates its own host during the first segment, while start is still on the stack,
  // so the handle is already done when start returns.
  Seq s = start(*host, body(host));
  EXPECT_TRUE(s.isDone());
  // Needed before the next start, which would be refused on an inactive object.
  host->gameObject()->setActive(true);
  auto body2 = [](Component* self) -> Routine {
    co_await wait::nextFrame();
    World::get().destroy(self);
    co_await wait::nextFrame();
    put("never");
  };
  Seq s2 = start(*host, body2(host));
  world().stepFrames(3);
  EXPECT_TRUE(s2.isDone());
  EXPECT_TRUE(eventsStartingWith("never").empty());
}

TEST_F(SequenceTest, ResetEndsRunningSequences) {
  bool destroyedFrame = false;
  Seq s = start(*host, guarded(&destroyedFrame));
  // The guard writes through a pointer to a local of this test, so the coroutine frame has to be
  // gone before the test returns; the reset destroys it at once.
  world().resetForTest();
  EXPECT_TRUE(destroyedFrame);
  EXPECT_TRUE(s.isDone());
}

} // namespace
} // namespace engine::testing
