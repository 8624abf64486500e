/*
 * Tests a message bus that calls component methods by name, on one object, up its ancestors or
 * down its subtree. Receivers write each call into the shared event log, and the tests compare
 * that log with the calls they expect. Bridge messages take a second path: they are posted with an
 * object's name, wait in a queue, and reach the object only when delivery is asked for. Log
 * capture covers the errors, warnings and trace lines.
 */
#include "engine/scene/message_bus.h"

#include <thread>

#include <gtest/gtest.h>

#include "engine/scene/object_lookups.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

using Events = std::vector<std::string>;

// Records each call with its label and argument. Only the names bound in describe can be reached
// by a message, and they differ in case from the C++ methods.
class Listener : public Component {
public:
  std::string label = "l";
  void ping() { record(label + ".Ping"); }
  void text(std::string t) { record(label + ".Text(" + t + ")"); }
  void number(int n) { record(label + ".Number(" + std::to_string(n) + ")"); }
  static void describe(ClassBuilder<Listener>& b) {
    b.method("Ping", &Listener::ping)
        .method("Text", &Listener::text)
        .method("Number", &Listener::number);
  }
};

// A bus of its own, finding bridge targets through the world's lookups (the objects need the
// world for their hooks).
class MessageBusTest : public WorldTest {
protected:
  // Uses the object's name as the label too, so events read as object and method. Listeners added
  // later to the same object need a label of their own.
  Listener* listener(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = world().createObject(name);
    if (parent) o->setParent(parent, false);
    auto* l = o->add<Listener>();
    l->label = name;
    return l;
  }

  // Fresh for each test, so queued messages and the trace switch do not carry over. The WorldTest
  // base is constructed before this member.
  MessageBus bus{World::get().lookups()};
};

// A method without parameters accepts a message with or without an argument. One with a parameter
// needs the matching kind, so Text with the number 3 is not called, and an unknown name does
// nothing.
TEST_F(MessageBusTest, ReceiversAreChosenByNameAndArgumentKind) {
  Listener* a = listener("a");
  struct Case {
    const char* method;
    MessageArg arg;
    Events expected;
  };
  for (auto& c : {Case{"Ping", {}, {"a.Ping"}}, Case{"Ping", MessageArg{3}, {"a.Ping"}},
                  Case{"Text", MessageArg{std::string("hi")}, {"a.Text(hi)"}},
                  Case{"Text", MessageArg{3}, {}}, Case{"Number", MessageArg{7}, {"a.Number(7)"}},
                  Case{"Nope", {}, {}}}) {
    events().clear();
    bus.send(*a->gameObject(), c.method, c.arg);
    EXPECT_EQ(events(), c.expected) << c.method;
  }
}

// Going up calls the nearest object first; a broadcast calls parents before children. The inactive
// child gets nothing, even when addressed directly.
TEST_F(MessageBusTest, UpwardsAndBroadcastWalkTheHierarchyAndSkipInactiveObjects) {
  Listener* root = listener("root");
  Listener* mid = listener("mid", root->gameObject());
  Listener* leaf = listener("leaf", mid->gameObject());
  Listener* off = listener("off", root->gameObject());
  off->gameObject()->setActive(false);
  bus.sendUpwards(*leaf->gameObject(), "Ping");
  EXPECT_EQ(events(), (Events{"leaf.Ping", "mid.Ping", "root.Ping"}));
  events().clear();
  bus.broadcast(*root->gameObject(), "Ping");
  EXPECT_EQ(events(), (Events{"root.Ping", "mid.Ping", "leaf.Ping"}));
  events().clear();
  bus.send(*off->gameObject(), "Ping");
  EXPECT_TRUE(events().empty());
}

// A receiver that sends in turn, to an object of more components, and adds one to its own:
// the outer delivery goes on over the components its object had when it began.
class Relay : public Component {
public:
  MessageBus* bus = nullptr;
  GameObject* next = nullptr;
  void ping() {
    record(name() + ".Relay");
    if (next) bus->send(*next, "Ping");
    // Added while the message is being delivered to this object, so the new listener must not
    // receive it.
    gameObject()->add<Listener>()->label = name() + "-added";
  }
  static void describe(ClassBuilder<Relay>& b) { b.method("Ping", &Relay::ping); }
};

// Outer's three components are called in order, with inner's three calls nested after the relay.
// No "outer-added" event may appear, and outer2 must still get its turn.
TEST_F(MessageBusTest, ADeliveryInsideADeliveryLeavesTheOuterOneWhole) {
  Listener* inner = listener("inner");
  inner->gameObject()->add<Listener>()->label = "inner2";
  inner->gameObject()->add<Listener>()->label = "inner3";
  Listener* outer = listener("outer");
  auto* relay = outer->gameObject()->add<Relay>();
  relay->bus = &bus;
  relay->next = inner->gameObject();
  outer->gameObject()->add<Listener>()->label = "outer2";
  bus.send(*outer->gameObject(), "Ping");
  EXPECT_EQ(events(), (Events{"outer.Ping", "outer.Relay", "inner.Ping", "inner2.Ping",
                              "inner3.Ping", "outer2.Ping"}));
}

// Only the first send is both required and unanswered. The second is optional, and the third finds
// Ping on the object itself.
TEST_F(MessageBusTest, ARequiredMessageWithoutReceiverLogsOneError) {
  Listener* a = listener("a");
  LogCapture log;
  bus.send(*a->gameObject(), "Nope", {}, true);
  bus.send(*a->gameObject(), "Nope");
  bus.sendUpwards(*a->gameObject(), "Ping", {}, true);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("\"Nope\" has no receiver on \"a\""), std::string::npos);
}

TEST_F(MessageBusTest, BridgeMessagesPostedFromAnyThreadArriveInOrderAtTheNextDelivery) {
  listener("Phone");
  constexpr int kThreads = 4, kEach = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([this, t] {
      for (int i = 0; i < kEach; ++i)
        bus.postBridgeMessage("Phone", "Text", std::to_string(t) + ":" + std::to_string(i));
    });
  for (auto& t : threads) t.join();
  // Posting only queues. All 200 messages wait until the delivery below, which runs on the test's
  // own thread.
  EXPECT_TRUE(events().empty());
  bus.deliverBridgeMessages();
  ASSERT_EQ(events().size(), static_cast<size_t>(kThreads * kEach));
  // Each thread's messages keep their posting order.
  std::vector<int> next(kThreads, 0);
  for (auto& e : events()) {
    // Reads the thread number as one digit, so kThreads must not exceed 10. In "Phone.Text(2:17)"
    // the character after the bracket is 2, and the next message expected from that thread is
    // 2:18.
    int t = e[std::string("Phone.Text(").size()] - '0';
    EXPECT_EQ(e, "Phone.Text(" + std::to_string(t) + ":" + std::to_string(next[t]++) + ")");
  }
  events().clear();
  bus.deliverBridgeMessages();
  EXPECT_TRUE(events().empty());
}

// The target is looked up at delivery, not when posting. The capture starts after both posts and
// still sees both warnings, in posting order.
TEST_F(MessageBusTest, ABridgeMessageForNoActiveObjectIsDroppedWithAWarning) {
  Listener* hidden = listener("Hidden");
  hidden->gameObject()->setActive(false);
  bus.postBridgeMessage("Hidden", "Text", "x");
  bus.postBridgeMessage("Nobody", "Text", "y");
  LogCapture log;
  bus.deliverBridgeMessages();
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(log.warnings(),
            (std::vector<std::string>{"bridge: no active object \"Hidden\" for Text",
                                      "bridge: no active object \"Nobody\" for Text"}));
}

TEST_F(MessageBusTest, ClearingTheBridgeDropsWhatWasPosted) {
  listener("Phone");
  bus.postBridgeMessage("Phone", "Ping", "");
  bus.clearBridgeMessages();
  bus.deliverBridgeMessages();
  EXPECT_TRUE(events().empty());
}

// The trace line gives the method with its argument and then the receiving object.
TEST_F(MessageBusTest, TraceLogsEachDelivery) {
  Listener* a = listener("a");
  bus.setTrace(true);
  LogCapture log;
  bus.send(*a->gameObject(), "Number", MessageArg{5});
  EXPECT_TRUE(log.contains(log::Level::Info, "message Number(5) -> a:"));
}

} // namespace
} // namespace engine::testing
