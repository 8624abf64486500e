#include "engine/scene/timed_call_queue.h"

#include <gtest/gtest.h>

#include "engine/scene/clock.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

using Events = std::vector<std::string>;

// The queue under test is its own, driven by its own clock; the hosts live in the world only so
// that they have an object and can be destroyed.
class QueueHost : public Component {
public:
  TimedCallQueue* queue = nullptr;
  std::string label = "h";
  void a() { record(label + ".A"); }
  void b() { record(label + ".B"); }
  void chain() {
    record(label + ".Chain");
    queue->invoke(*this, "A", 0);
  }
  void takes(int) {}
  static void describe(ClassBuilder<QueueHost>& b) {
    b.method("A", &QueueHost::a)
        .method("B", &QueueHost::b)
        .method("Chain", &QueueHost::chain)
        .method("Takes", &QueueHost::takes);
  }
};

class TimedCallQueueTest : public WorldTest {
protected:
  QueueHost* host(const std::string& label) {
    auto* h = world().createObjectWith<QueueHost>(label);
    h->queue = &queue;
    h->label = label;
    return h;
  }
  // One frame of 0.1 s, then the due calls.
  void frame() {
    clock.beginFrame(0.1);
    queue.runDue();
  }

  Clock clock;
  TimedCallQueue queue{clock};
};

TEST_F(TimedCallQueueTest, DueCallsRunByDueTimeThenInTheOrderTheyWereMade) {
  QueueHost* x = host("x");
  QueueHost* y = host("y");
  ASSERT_TRUE(queue.invoke(*x, "B", 0.2));
  ASSERT_TRUE(queue.invoke(*y, "A", 0.1));
  ASSERT_TRUE(queue.invoke(*x, "A", 0.1));
  ASSERT_TRUE(queue.invoke(*y, "B", 0.2));
  ASSERT_TRUE(queue.invoke(*x, "A", -5)); // a negative delay is due now
  frame();
  EXPECT_EQ(events(), (Events{"x.A", "y.A", "x.A"}));
  events().clear();
  frame();
  EXPECT_EQ(events(), (Events{"x.B", "y.B"}));
  EXPECT_EQ(queue.size(), 0u);
}

TEST_F(TimedCallQueueTest, CallsNotYetDueWaitAndCallsMadeDuringAPassWaitForTheNext) {
  QueueHost* x = host("x");
  queue.invoke(*x, "Chain", 0.15);
  frame(); // 0.1
  EXPECT_TRUE(events().empty());
  frame(); // 0.2: Chain runs; the 0 s call it makes is already due but waits
  EXPECT_EQ(events(), (Events{"x.Chain"}));
  EXPECT_TRUE(queue.isInvoking(*x, "A"));
  frame();
  EXPECT_EQ(events(), (Events{"x.Chain", "x.A"}));
}

TEST_F(TimedCallQueueTest, RepeatingCallsRunOncePerPassAndKeepTheirPeriod) {
  QueueHost* x = host("x");
  queue.invokeRepeating(*x, "A", 0.1, 0.1);
  queue.invokeRepeating(*x, "B", 0, 0); // a rate of 0 calls once
  clock.beginFrame(0.3);                // three periods overdue
  queue.runDue();
  EXPECT_EQ(events(), (Events{"x.B", "x.A"}));
  // The overdue rounds follow, one a pass, at due + n * rate.
  queue.runDue();
  queue.runDue();
  queue.runDue();
  EXPECT_EQ(events(), (Events{"x.B", "x.A", "x.A", "x.A"}));
  EXPECT_TRUE(queue.isInvoking(*x, "A"));
  EXPECT_FALSE(queue.isInvoking(*x, "B"));
}

TEST_F(TimedCallQueueTest, CancelEndsTheHostsCallsOfOneNameOrAll) {
  QueueHost* x = host("x");
  QueueHost* y = host("y");
  queue.invoke(*x, "A", 0);
  queue.invoke(*x, "A", 0.05);
  queue.invoke(*x, "B", 0);
  queue.invoke(*y, "A", 0);
  queue.cancel(*x, "A");
  EXPECT_FALSE(queue.isInvoking(*x, "A"));
  EXPECT_TRUE(queue.isInvoking(*x));
  EXPECT_TRUE(queue.isInvoking(*y, "A"));
  queue.cancel(*y);
  EXPECT_FALSE(queue.isInvoking(*y));
  frame();
  EXPECT_EQ(events(), (Events{"x.B"}));
}

TEST_F(TimedCallQueueTest, CallsOfADestroyedHostNeverRunAndAreDropped) {
  QueueHost* x = host("x");
  QueueHost* y = host("y");
  queue.invoke(*x, "A", 0);
  queue.invokeRepeating(*y, "A", 0, 0.1);
  world().destroy(x->gameObject());
  EXPECT_EQ(queue.size(), 2u);
  queue.dropDead();
  EXPECT_EQ(queue.size(), 1u);
  frame();
  EXPECT_EQ(events(), (Events{"y.A"}));
  // A destroyed host (not yet freed: the world has not stepped) takes no new calls.
  EXPECT_FALSE(queue.invoke(*x, "A", 0));
  EXPECT_EQ(queue.size(), 1u);
}

TEST_F(TimedCallQueueTest, AnUnknownMethodOrOneWithAnArgumentIsRefusedWithALogLine) {
  QueueHost* x = host("x");
  for (const char* name : {"Nope", "Takes"}) {
    LogCapture log;
    EXPECT_FALSE(queue.invoke(*x, name, 0)) << name;
    EXPECT_TRUE(log.contains(log::Level::Error, std::string("no method \"") + name + "\"")) << name;
  }
  EXPECT_EQ(queue.size(), 0u);
}

TEST_F(TimedCallQueueTest, ClearForgetsEveryCallButKeepsTheSchedulingOrder) {
  QueueHost* x = host("x");
  queue.invoke(*x, "B", 0);
  queue.clear();
  EXPECT_EQ(queue.size(), 0u);
  queue.invoke(*x, "B", 0);
  queue.invoke(*x, "A", 0);
  frame();
  EXPECT_EQ(events(), (Events{"x.B", "x.A"}));
}

} // namespace
} // namespace engine::testing
