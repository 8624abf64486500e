/*
 * Exercises send, sendUpwards and broadcast, and the queue behind postBridgeMessage, through small
 * receiver components that write what they heard into the fixture's event list. A receiver binds
 * its method to a message name in describe, and its type is registered during static
 * initialization. Tests build a hierarchy, dispatch by name and compare the event list, so both
 * who was reached and in which order are checked. Direct messages are heard inside the call, while
 * bridge messages need a world step before they arrive.
 */
#include "engine/scene/messages.h"

#include <thread>

#include <gtest/gtest.h>

#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

using Events = std::vector<std::string>;

// One receiver class per argument kind, all answering "Hit".
class AnyHit : public Component {
public:
  // Tells receivers of this one class apart in the event list; node() sets it to the object's
  // name.
  std::string label = "any";
  void hit() { record(label + ":any"); }
  void ping() { record(label + ":ping"); }
  static void describe(ClassBuilder<AnyHit>& b) {
    b.method("Hit", &AnyHit::hit).method("Ping", &AnyHit::ping);
  }
};
class BoolHit : public Component {
public:
  void hit(bool v) { record(std::string("bool:") + (v ? "true" : "false")); }
  static void describe(ClassBuilder<BoolHit>& b) { b.method("Hit", &BoolHit::hit); }
};
class IntHit : public Component {
public:
  void hit(int v) { record("int:" + std::to_string(v)); }
  static void describe(ClassBuilder<IntHit>& b) { b.method("Hit", &IntHit::hit); }
};
class FloatHit : public Component {
public:
  // std::to_string prints six decimals, so 1.5 becomes "1.500000" and the cut to four characters
  // leaves "1.50".
  void hit(float v) { record("float:" + std::to_string(v).substr(0, 4)); }
  static void describe(ClassBuilder<FloatHit>& b) { b.method("Hit", &FloatHit::hit); }
};
class TextHit : public Component {
public:
  void hit(const std::string& v) { record("string:" + v); }
  static void describe(ClassBuilder<TextHit>& b) { b.method("Hit", &TextHit::hit); }
};
// Phone-side receiver.
class BridgeReceiver : public Component {
public:
  std::string label = "bridge";
  // The payload stays text from post to receiver: "0" with the label "second" is recorded as
  // "second:AddCoins(0)".
  void addCoins(std::string amount) { record(label + ":AddCoins(" + amount + ")"); }
  static void describe(ClassBuilder<BridgeReceiver>& b) {
    b.method("AddCoins", &BridgeReceiver::addCoins);
  }
};
// The && chain stops at the first registration that returns false, so the types after it would
// stay unregistered.
const bool kRegistered =
    registerComponent<AnyHit>("MessageAnyHit") && registerComponent<BoolHit>("MessageBoolHit") &&
    registerComponent<IntHit>("MessageIntHit") && registerComponent<FloatHit>("MessageFloatHit") &&
    registerComponent<TextHit>("MessageTextHit") &&
    registerComponent<BridgeReceiver>("MessageBridgeReceiver");

class MessageTest : public WorldTest {
protected:
  // The object carries an AnyHit labelled with its own name, so an event such as "A1:any" tells
  // which object was reached.
  GameObject* node(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = world().createObject(name);
    if (parent) o->setParent(parent, false);
    o->add<AnyHit>()->label = name;
    return o;
  }
};

// No conversion takes place between kinds: 3 does not reach the float or bool receiver, and true
// does not reach the int one. The receiver without a parameter hears each case, and comes first
// because it was added first.
TEST_F(MessageTest, ArgumentKindsMustMatchExceptForReceiversWithoutOne) {
  GameObject* o = world().createObject("Target");
  o->add<AnyHit>();
  o->add<BoolHit>();
  o->add<IntHit>();
  o->add<FloatHit>();
  o->add<TextHit>();
  struct Case {
    MessageArg arg;
    Events expected;
  };
  for (auto& c :
       {Case{{}, {"any:any"}}, Case{true, {"any:any", "bool:true"}}, Case{3, {"any:any", "int:3"}},
        Case{1.5f, {"any:any", "float:1.50"}}, Case{std::string("hi"), {"any:any", "string:hi"}}}) {
    // The same five receivers serve each case, so events of the case before must go.
    events().clear();
    send(*o, "Hit", c.arg);
    EXPECT_EQ(events(), c.expected) << "argument kind " << c.arg.index();
  }
}

TEST_F(MessageTest, InactiveObjectsReceiveNothingDisabledComponentsDo) {
  GameObject* o = node("A");
  // This disables the component while its object stays active, and the message still gets through.
  o->get<AnyHit>()->setEnabled(false);
  send(*o, "Hit");
  EXPECT_EQ(events(), (Events{"A:any"}));
  events().clear();
  o->setActive(false);
  send(*o, "Hit");
  // Child is itself left active; it hears nothing because its parent is inactive.
  GameObject* child = node("Child", o);
  send(*child, "Hit");
  EXPECT_TRUE(events().empty());
}

TEST_F(MessageTest, SendUpwardsAndBroadcastFollowTheHierarchy) {
  GameObject* root = node("Root");
  GameObject* a = node("A", root);
  GameObject* a1 = node("A1", a);
  GameObject* b = node("B", root);
  node("B1", b);
  // Both this object and its child carry a receiver, so a broadcast that entered the inactive
  // subtree would add events to the lists below.
  GameObject* hidden = node("Hidden", root);
  node("UnderHidden", hidden);
  hidden->setActive(false);

  // The walk begins at the target itself and then climbs.
  sendUpwards(*a1, "Hit");
  EXPECT_EQ(events(), (Events{"A1:any", "A:any", "Root:any"}));
  events().clear();
  // Depth first: a parent hears before its children, and A's subtree is finished before B's turn.
  broadcast(*root, "Hit");
  EXPECT_EQ(events(), (Events{"Root:any", "A:any", "A1:any", "B:any", "B1:any"}));
  events().clear();
  // Inactive subtrees are skipped; each link upwards is judged by its own state.
  b->setActive(false);
  broadcast(*root, "Hit");
  EXPECT_EQ(events(), (Events{"Root:any", "A:any", "A1:any"}));
  events().clear();
  // With A inactive, A1 below it is inactive as well. Both are passed over, but the walk goes on
  // and Root still hears.
  a->setActive(false);
  sendUpwards(*a1, "Hit");
  EXPECT_EQ(events(), (Events{"Root:any"}));
  events().clear();
  broadcast(*a, "Hit");
  EXPECT_TRUE(events().empty());
}

TEST_F(MessageTest, RequiredMessageWithoutReceiverLogsOneErrorLine) {
  LogCapture log;
  GameObject* root = node("Root");
  GameObject* leaf = node("Leaf", root);
  // Without the fourth argument a message that finds no receiver is silent.
  send(*leaf, "Nobody");
  sendUpwards(*leaf, "Nobody");
  broadcast(*root, "Nobody");
  send(*leaf, "Hit", 3, true); // the no-argument receiver takes it
  EXPECT_TRUE(log.errors().empty());
  // The empty argument only fills its place, so that the last parameter can require a receiver.
  send(*leaf, "Nobody", {}, true);
  sendUpwards(*leaf, "Nobody", {}, true);
  broadcast(*root, "Nobody", {}, true);
  // A kind that nobody takes counts as no receiver.
  world().createObject("Typed")->add<FloatHit>();
  // Typed has just the FloatHit, because it was not made by node(). The bool does not fit it, so
  // the required message counts as unheard.
  send(*world().findByName("Typed"), "Hit", true, true);
  auto errors = log.errors();
  ASSERT_EQ(errors.size(), 4u);
  struct Expected {
    const char* message;
    const char* object;
  };
  // One line per call, naming the object the call started at, although the upward walk and the
  // broadcast visit two objects. The closing quote matters: "\"Root\"" does not match inside
  // "\"Root/Leaf\"".
  const Expected expected[] = {{"\"Nobody\"", "\"Root/Leaf\""},
                               {"\"Nobody\"", "\"Root/Leaf\""},
                               {"\"Nobody\"", "\"Root\""},
                               {"\"Hit\"", "\"Typed\""}};
  for (size_t i = 0; i < errors.size(); ++i) {
    EXPECT_NE(errors[i].find(expected[i].message), std::string::npos) << errors[i];
    EXPECT_NE(errors[i].find(expected[i].object), std::string::npos) << errors[i];
  }
}

// Destroys objects when it hears "Hit".
class Wrecker : public Component {
public:
  // Plain pointers, so the objects must still exist when the message arrives.
  std::vector<GameObject*> victims;
  void hit() {
    // Recorded before the loop, since the victims may include this component's own object.
    record("wrecker");
    for (auto* v : victims) World::get().destroy(v);
  }
  static void describe(ClassBuilder<Wrecker>& b) { b.method("Hit", &Wrecker::hit); }
};
const bool kWreckerRegistered = registerComponent<Wrecker>("MessageWrecker");

TEST_F(MessageTest, ReceiversMayDestroyObjectsDuringDispatch) {
  GameObject* root = node("Root");
  GameObject* a = node("A", root);
  GameObject* b = node("B", root);
  node("B1", b);
  GameObject* c = node("C", root);
  // A now holds three receivers in the order AnyHit, Wrecker, AnyHit. The first hears before the
  // destruction, and the last would hear after it.
  auto* w = a->add<Wrecker>();
  w->victims = {b, a};
  a->add<AnyHit>()->label = "A-second";
  broadcast(*root, "Hit");
  // A's later components and B's subtree are gone before their turn; C still hears it.
  EXPECT_EQ(events(), (Events{"Root:any", "A:any", "wrecker", "C:any"}));
  EXPECT_EQ(world().findByName("B1"), nullptr);
  // The count is right without a step: destroyed children leave the parent's list at once.
  EXPECT_EQ(root->childCount(), 1);
  events().clear();

  // A receiver destroying the target itself, then the parent chain.
  GameObject* p = node("P");
  GameObject* q = node("Q", p);
  // Destroying P takes its child Q along, so the walk loses its own starting point and the next
  // link together.
  q->add<Wrecker>()->victims = {p};
  sendUpwards(*q, "Hit", {}, true);
  EXPECT_EQ(events(), (Events{"Q:any", "wrecker"}));
  world().step(1.0 / 60.0);
  EXPECT_EQ(world().findByName("P"), nullptr);
  EXPECT_EQ(world().findByName("C"), c);
}

TEST_F(MessageTest, BridgeMessagesArriveInTheNextInputStep) {
  // Makes the recording system log its "sys:" events, which mark the input step for the order
  // checks below.
  recordingSystem().recording = true;
  auto* updater = makeRecorder("Updater", "U");
  GameObject* first = world().createObject("GameR");
  first->add<BridgeReceiver>()->label = "first";
  GameObject* second = world().createObject("GameR");
  second->add<BridgeReceiver>()->label = "second";
  world().step(1.0 / 60.0);
  first->setActive(false); // the first active one of that name gets it

  // One thread posts all hundred messages and is joined before the step, so the arrival order must
  // equal the posting order, 0 to 99.
  std::thread phone([] {
    for (int i = 0; i < 100; ++i) postBridgeMessage("GameR", "AddCoins", std::to_string(i));
  });
  phone.join();
  EXPECT_TRUE(eventsStartingWith("second:").empty()); // nothing before the next frame
  events().clear();
  world().step(1.0 / 60.0);
  auto got = eventsStartingWith("second:");
  ASSERT_EQ(got.size(), 100u);
  EXPECT_EQ(got.front(), "second:AddCoins(0)");
  EXPECT_EQ(got.back(), "second:AddCoins(99)");
  // Together with the next check this places the whole batch after the system's input step and
  // before the first frame update.
  EXPECT_LT(indexOf("sys:input"), indexOf("second:AddCoins(0)"));
  EXPECT_LT(indexOf("second:AddCoins(99)"), indexOf("U:update"));
  EXPECT_TRUE(eventsStartingWith("first:").empty());
  (void)updater;

  // Posting from another thread while frames run.
  events().clear();
  std::thread late([] { postBridgeMessage("GameR", "AddCoins", "late"); });
  late.join();
  world().step(1.0 / 60.0);
  EXPECT_EQ(eventsStartingWith("second:"), (Events{"second:AddCoins(late)"}));
}

TEST_F(MessageTest, BridgeMessageToUnknownObjectLogsAWarning) {
  LogCapture log;
  // An inactive object cannot be found by name, so its message ends in the same warning as one for
  // a name that does not exist.
  world().createObject("Hidden")->add<BridgeReceiver>();
  world().findByName("Hidden")->setActive(false);
  postBridgeMessage("Nobody", "AddCoins", "5");
  postBridgeMessage("Hidden", "AddCoins", "5");
  world().createObject("Deaf"); // exists, but no receiver: silent
  postBridgeMessage("Deaf", "AddCoins", "5");
  world().step(1.0 / 60.0);
  auto warnings = log.warnings();
  // Delivery keeps the posting order, so the warning for Nobody comes before the one for Hidden.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("\"Nobody\""), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("\"Hidden\""), std::string::npos) << warnings[1];
  EXPECT_TRUE(log.errors().empty());
  EXPECT_TRUE(events().empty());
}

} // namespace
} // namespace engine::testing
