/*
 * Schedules component methods by name with a delay, steps the world and checks in which frame and
 * order they ran. A component's describe function ties the names to methods, and the methods log
 * their name with the frame number. The delay counts in scaled time, and a call runs in the first
 * pass at or after its due time. No frame is stepped in SetUp, so the first step of a test is
 * frame 1.
 */
#include "engine/scene/timed_calls.h"

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

using Events = std::vector<std::string>;

// Each named method logs its name and the frame it ran in.
class Caller : public Component {
public:
  void alpha() { put("Alpha"); }
  void beta() { put("Beta"); }
  void gamma() { put("Gamma"); }
  void chain() {
    put("Chain");
    invoke(*this, "Alpha", 0);
  }
  void again() {
    put("Again");
    // Schedules itself again after the first and second run but not after the third, so it runs
    // three times in all.
    if (++m_againCount < 3) invoke(*this, "Again", 0.1);
  }
  void stopSelf() {
    put("StopSelf");
    cancelInvoke(*this, "StopSelf");
  }
  // Registered under a name like the others, so a refused call shows that the parameter is the
  // reason and not an unknown name.
  void withArg(int) {}

  static void describe(ClassBuilder<Caller>& b) {
    b.method("Alpha", &Caller::alpha)
        .method("Beta", &Caller::beta)
        .method("Gamma", &Caller::gamma)
        .method("Chain", &Caller::chain)
        .method("Again", &Caller::again)
        .method("StopSelf", &Caller::stopSelf)
        .method("WithArg", &Caller::withArg);
  }

private:
  void put(const char* what) {
    record(std::string(what) + "@" + std::to_string(Time::frameCount()));
  }
  int m_againCount = 0;
};
// Registering in the initialiser of a namespace-scope constant makes it happen at program start,
// ahead of the tests.
const bool kCallerRegistered = registerComponent<Caller>("TimedCaller");

class TimedCallTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    world().setFrameStep(0.1); // frame n ends at time n/10
    host = world().createObjectWith<Caller>("Host");
  }
  Caller* host = nullptr;
};

TEST_F(TimedCallTest, RunInDueOrderWithTiesBySchedulingOrder) {
  ASSERT_TRUE(invoke(*host, "Gamma", 0.3));
  ASSERT_TRUE(invoke(*host, "Beta", 0.2));
  ASSERT_TRUE(invoke(*host, "Alpha", 0.2));
  ASSERT_TRUE(invoke(*host, "Beta", 0.2)); // a second pending call of one name
  // Scheduled last but due first: 0.05 s is reached by frame 1, which ends at 0.1 s. The three
  // calls due at 0.2 s keep the order they were made in, and the repeated Beta is not merged with
  // the earlier one.
  ASSERT_TRUE(invoke(*host, "Alpha", 0.05));
  world().stepFrames(4);
  EXPECT_EQ(events(), (Events{"Alpha@1", "Beta@2", "Alpha@2", "Beta@2", "Gamma@3"}));
}

TEST_F(TimedCallTest, FiresAtTheFirstPassAtOrAfterItsDueTime) {
  world().setFrameStep(1.0 / 60.0);
  struct Case {
    double seconds;
    int64_t frame;
  };
  // With 60 frames a second, 0.02 s lies between frames 1 and 2 and fires in frame 2, and 0.51 s
  // (30.6 frames) fires in frame 31. The 0.5 s case falls right on frame 30, so it also shows that
  // rounding in the summed time does not delay it by a frame.
  for (auto c : {Case{0, 1}, Case{1.0 / 60.0, 1}, Case{0.02, 2}, Case{0.5, 30}, Case{0.51, 31}}) {
    // Starts the frame count over, so the expected frame counts from 1 in each case; the frame
    // step and the host are then set up anew.
    world().resetForTest();
    events().clear();
    world().setFrameStep(1.0 / 60.0);
    host = world().createObjectWith<Caller>("Host");
    ASSERT_TRUE(invoke(*host, "Alpha", c.seconds));
    world().stepFrames(40);
    EXPECT_EQ(events(), (Events{"Alpha@" + std::to_string(c.frame)})) << c.seconds << " s";
  }
}

TEST_F(TimedCallTest, ZeroSecondCallFromATimedCallRunsNextFrame) {
  ASSERT_TRUE(invoke(*host, "Chain", 0));
  world().stepFrames(3);
  EXPECT_EQ(events(), (Events{"Chain@1", "Alpha@2"}));
}

TEST_F(TimedCallTest, SelfReschedulingAndRepeating) {
  ASSERT_TRUE(invoke(*host, "Again", 0.1));
  ASSERT_TRUE(invokeRepeating(*host, "Beta", 0.2, 0.2));
  world().stepFrames(6);
  // Equal due times run in scheduling order: the repeating call was scheduled first.
  EXPECT_EQ(events(), (Events{"Again@1", "Beta@2", "Again@2", "Again@3", "Beta@4", "Beta@6"}));
  EXPECT_TRUE(isInvoking(*host, "Beta"));
  EXPECT_FALSE(isInvoking(*host, "Again"));
}

TEST_F(TimedCallTest, RepeatingCallMayCancelItself) {
  // Without the cancel inside the method it would run in each of the four frames.
  ASSERT_TRUE(invokeRepeating(*host, "StopSelf", 0.1, 0.1));
  world().stepFrames(4);
  EXPECT_EQ(events(), (Events{"StopSelf@1"}));
  EXPECT_FALSE(isInvoking(*host));
}

TEST_F(TimedCallTest, CancelByNameOrAll) {
  invoke(*host, "Alpha", 0.1);
  invoke(*host, "Alpha", 0.2);
  invoke(*host, "Beta", 0.1);
  auto* other = world().createObjectWith<Caller>("Other");
  invoke(*other, "Alpha", 0.1);
  EXPECT_TRUE(isInvoking(*host, "Alpha"));
  EXPECT_FALSE(isInvoking(*host, "Gamma"));
  cancelInvoke(*host, "Alpha");
  EXPECT_FALSE(isInvoking(*host, "Alpha"));
  EXPECT_TRUE(isInvoking(*host, "Beta"));
  EXPECT_TRUE(isInvoking(*other, "Alpha")); // another host keeps its calls
  cancelInvoke(*host);
  EXPECT_FALSE(isInvoking(*host));
  world().stepFrames(3);
  // This one entry is from the other host; all calls of the first were cancelled before any frame
  // ran.
  EXPECT_EQ(events(), (Events{"Alpha@1"}));
}

TEST_F(TimedCallTest, TimeScaleZeroFreezesThem) {
  invoke(*host, "Alpha", 0.15);
  world().step(0.1);
  Time::setTimeScale(0);
  // Frames 2 to 21 add no scaled time, so the call stays 0.05 s short of its 0.15 s and becomes
  // due in frame 22.
  world().stepFrames(20);
  EXPECT_TRUE(events().empty());
  EXPECT_TRUE(isInvoking(*host, "Alpha"));
  Time::setTimeScale(0.5);
  world().step(0.1); // 0.05 s of scaled time: due now
  EXPECT_EQ(events(), (Events{"Alpha@22"}));
}

TEST_F(TimedCallTest, RunWhileDisabledOrInactive) {
  invoke(*host, "Alpha", 0.1);
  invoke(*host, "Beta", 0.2);
  host->setEnabled(false);
  world().step(0.1);
  // Unlike a sequence, a pending call survives the deactivation of its object.
  host->gameObject()->setActive(false);
  world().step(0.1);
  EXPECT_EQ(events(), (Events{"Alpha@1", "Beta@2"}));
}

TEST_F(TimedCallTest, DroppedWhenTheHostIsDestroyed) {
  invoke(*host, "Alpha", 0.1);
  auto* second = host->gameObject()->add<Caller>();
  invoke(*second, "Beta", 0.1);
  // Destroys one component only; the second Caller on the same object keeps its call.
  world().destroy(host);
  EXPECT_FALSE(isInvoking(*host)); // memory stays until the frame ends
  EXPECT_TRUE(isInvoking(*second, "Beta"));
  EXPECT_FALSE(invoke(*host, "Alpha", 0.1));
  // The first host's memory is not kept past this step, so its pointer is not used again below.
  world().stepFrames(2);
  EXPECT_EQ(events(), (Events{"Beta@1"}));

  invoke(*second, "Gamma", 0.1);
  world().destroy(second->gameObject());
  world().stepFrames(2);
  EXPECT_EQ(events(), (Events{"Beta@1"}));
}

TEST_F(TimedCallTest, CallDestroyingItsHostIsSafe) {
  struct SelfDestroyer : Component {
    void boom() {
      World::get().destroy(gameObject());
      record("boom");
      invoke(*this, "Boom", 0); // scheduling on a dead host does nothing
    }
    static void describe(ClassBuilder<SelfDestroyer>& b) { b.method("Boom", &SelfDestroyer::boom); }
  };
  auto* s = world().createObjectWith<SelfDestroyer>("S");
  invoke(*s, "Boom", 0.1);
  // Due at the same time as the first call, which destroys the host, so this one is dropped within
  // the same pass and "boom" is logged once.
  invoke(*s, "Boom", 0.1);
  world().stepFrames(3);
  EXPECT_EQ(events(), (Events{"boom"}));
}

TEST_F(TimedCallTest, UnknownOrArgumentMethodLogsAnErrorAndSchedulesNothing) {
  // Has to exist before the refused calls, since it collects their errors; they are compared below
  // in call order.
  LogCapture log;
  EXPECT_FALSE(invoke(*host, "NoSuch", 0.1));
  EXPECT_FALSE(invokeRepeating(*host, "WithArg", 0.1, 1));
  EXPECT_FALSE(isInvoking(*host));
  auto errors = log.errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("\"NoSuch\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("\"WithArg\""), std::string::npos) << errors[1];
}

} // namespace
} // namespace engine::testing
