/*
 * Steps the world by chosen times and compares what was recorded with the expected order of hooks,
 * system steps, timed calls and sequence resumptions. Recorders and small probe components append
 * to one process-wide event list, which the fixture empties around each test. Tests either compare
 * the whole list or pick out one hook and compare the labels in front of it. Creation hooks are
 * recorded as soon as a component is added, so several tests clear the list before the step they
 * mean to check.
 */
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include "engine/animation/animation_system.h"
#include "engine/navigation/navigation_world.h"
#include "engine/render/render_system.h"
#include "engine/scene/sequence.h"
#include "engine/scene/time.h"
#include "engine/scene/timed_calls.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {

// The recorders are named in the authored-data tests too.
const bool kRecorderRegistered = registerComponent<Recorder>("Recorder");
// A plain Recorder's order lies between -10 and 10, so this type runs before it and the next one
// after it.
const bool kEarlyRecorderRegistered = registerComponent<OrderedRecorder<-10>>("EarlyRecorder");
const bool kLateRecorderRegistered = registerComponent<OrderedRecorder<10>>("LateRecorder");

namespace {

// Logs its timed call and its sequences' resumptions.
class Pinger : public Component {
public:
  // Reached through the name "Ping" that describe() registers, since invokeRepeating takes the
  // method as a string.
  void ping() { record("timed"); }
  static void describe(ClassBuilder<Pinger>& b) { b.method("Ping", &Pinger::ping); }
};
const bool kPingerRegistered = registerComponent<Pinger>("FramePinger");

// The label is passed by value so that the coroutine keeps its own copy; a reference to the
// caller's temporary string would dangle after the first suspension. The wait comes before the
// record, so starting the sequence adds no event.
Routine loopOn(Wait (*makeWait)(), std::string label) {
  for (;;) {
    co_await makeWait();
    record(label);
  }
}

using Events = std::vector<std::string>;

class FrameOrderTest : public WorldTest {};

TEST_F(FrameOrderTest, EveryStepRunsInTheDocumentedPlace) {
  world().setFrameStep(Clock::kFixedDeltaTime); // exactly one physics step per frame
  recordingSystem().recording = true;
  auto* r = makeRecorder("A", "A");
  auto* p = r->gameObject()->add<Pinger>();
  start(*p, loopOn(&wait::nextPhysicsStep, "seq:physics"));
  start(*p, loopOn(&wait::nextFrame, "seq:frame"));
  start(*p, loopOn(&wait::endOfFrame, "seq:endOfFrame"));
  // With no delay and a period of one frame step, the call falls due once in each frame, the first
  // included.
  ASSERT_TRUE(invokeRepeating(*p, "Ping", 0, Clock::kFixedDeltaTime));
  EXPECT_EQ(events(), (Events{"A:awake", "A:onEnable"}));

  // Each sequence resumes after the stage it waits for: behind the physics system, behind update
  // and the timed calls, and behind the last draw.
  const Events everyFrame{"A:fixedUpdate", "sys:physics",   "seq:physics", "sys:input",
                          "A:update",      "timed",         "seq:frame",   "sys:completions",
                          "sys:animate",   "A:lateUpdate",  "sys:audio",   "A:draw",
                          "sys:draw",      "seq:endOfFrame"};
  for (int frame = 1; frame <= 3; ++frame) {
    events().clear();
    world().step(world().frameStep());
    Events expected = everyFrame;
    if (frame == 1) expected.insert(expected.begin(), "A:start");
    EXPECT_EQ(events(), expected) << "frame " << frame;
  }
}

// Step 8 of the frame order names the built-in systems in the order they animate, which is the
// order they are installed in.
TEST_F(FrameOrderTest, BuiltInSystemsAnimateInTheDocumentedOrder) {
  // ADD_FAILURE does not leave the lambda, so a missing type still yields list.size(). The failure
  // is needed because the comparison alone could hide it: a missing RenderSystem would get the
  // largest place and pass the "less than" check.
  auto place = [](const std::type_info& type) {
    auto& list = builtInSystems();
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].first == std::type_index(type)) return i;
    ADD_FAILURE() << type.name() << " is not a built-in system";
    return list.size();
  };
  EXPECT_LT(place(typeid(AnimationSystem)), place(typeid(NavigationWorld)));
  EXPECT_LT(place(typeid(NavigationWorld)), place(typeid(RenderSystem)));
}

// A system type of this test alone, added on the spot. Systems stay for the process, so only
// the first run of the test in a process sees it missing.
class LateSystem : public System {};

// Systems are found by type through a kept slot: a type asked for before it exists must still
// be found once added, and each type answers with its own system.
TEST_F(FrameOrderTest, SystemLookupsFindSystemsAddedAfterAMissAndKeepTypesApart) {
  static bool addedBefore = false;
  if (!addedBefore) {
    // The miss must come before the add, because a lookup that found nothing is what could leave a
    // stale empty slot.
    EXPECT_EQ(world().system<LateSystem>(), nullptr);
    addedBefore = true;
    LateSystem* added = world().addSystem(std::make_unique<LateSystem>());
    EXPECT_EQ(world().system<LateSystem>(), added);
  }
  // Held as System* so that the dynamic_cast below tests the real object; from a LateSystem* the
  // cast would check nothing.
  System* late = world().system<LateSystem>();
  ASSERT_NE(late, nullptr);
  EXPECT_NE(dynamic_cast<LateSystem*>(late), nullptr);
  System* navigation = world().system<NavigationWorld>();
  System* animation = world().system<AnimationSystem>();
  EXPECT_NE(dynamic_cast<NavigationWorld*>(navigation), nullptr);
  EXPECT_NE(dynamic_cast<AnimationSystem*>(animation), nullptr);
  EXPECT_EQ(world().system<LateSystem>(), late);
}

TEST_F(FrameOrderTest, PhysicsStepsFollowAccumulatedScaledTime) {
  struct Case {
    double scale;
    double frame;
    int frames;
    size_t steps;
  };
  // The step count is the total scaled time divided by the 0.02 s physics step. Two frames of 0.05
  // s give 0.1 s and 5 steps: two in the first frame with 0.01 s carried over, three in the
  // second. Four frames of 0.015 s give 0.06 s and 3 steps. At scale 0 no time builds up, so no
  // step runs.
  for (auto c : {Case{1, 0.02, 5, 5}, Case{1, 0.01, 10, 5}, Case{1, 0.05, 2, 5},
                 Case{0, 0.05, 10, 0}, Case{0.5, 0.02, 10, 5}, Case{1, 0.015, 4, 3}}) {
    // The reset drops the last case's recorder, whose steps would be counted too. The list is
    // cleared afterwards because a reset can itself run hooks that record.
    world().resetForTest();
    events().clear();
    makeRecorder("A", "A");
    world().clock().setTimeScale(c.scale);
    for (int i = 0; i < c.frames; ++i) world().step(c.frame);
    EXPECT_EQ(eventsEndingWith(":fixedUpdate").size(), c.steps)
        << "scale " << c.scale << " frame " << c.frame;
  }
}

TEST_F(FrameOrderTest, ClockStartsAboveZeroAndScalesAndCaps) {
  world().step(1.0 / 60.0);
  EXPECT_GT(Time::time(), 0.0f);
  EXPECT_EQ(Time::frameCount(), 1);
  Time::setTimeScale(0);
  double before = world().clock().time();
  world().stepFrames(10);
  // Exact equality is intended: at scale 0 the ten frames must add nothing at all, while unscaled
  // time goes on to 1 + 10 frames of 1/60 s.
  EXPECT_EQ(world().clock().time(), before);
  EXPECT_NEAR(world().clock().unscaledTime(), 11.0 / 60.0, 1e-9);
  Time::setTimeScale(1);
  world().step(2.0);
  // The cap applies to the scaled delta only; the unscaled one still reports the full 2 s.
  EXPECT_NEAR(world().clock().deltaTime(), Clock::kMaxDeltaTime, 1e-12);
  EXPECT_NEAR(world().clock().unscaledDeltaTime(), 2.0, 1e-12);
}

TEST_F(FrameOrderTest, DeltaTimeIsThePhysicsStepInsidePhysicsHooks) {
  auto* r = makeRecorder("A", "A");
  double inPhysics = 0, inUpdate = 0;
  r->on("fixedUpdate", [&] { inPhysics = Time::deltaTime(); });
  r->on("update", [&] { inUpdate = Time::deltaTime(); });
  // This frame holds two physics steps. Inside them deltaTime is the 0.02 s step, and by update it
  // is back to the whole 0.05 s frame.
  world().step(0.05);
  EXPECT_FLOAT_EQ(inPhysics, 0.02f);
  EXPECT_FLOAT_EQ(inUpdate, 0.05f);
}

// ---------------------------------------------------------------- execution order

TEST_F(FrameOrderTest, ExecutionOrderThenCreationOrderInEveryPhase) {
  world().setFrameStep(Clock::kFixedDeltaTime);
  makeRecorder("x1", "x1");
  makeRecorder<OrderedRecorder<10>>("late", "late");
  makeRecorder<OrderedRecorder<-10>>("early", "early");
  makeRecorder("x2", "x2");
  // Two recorders of one object keep attachment order among themselves.
  GameObject* shared = world().createObject("shared");
  // The label is set before each add because the constructor takes it and puts the default "r"
  // back.
  nextRecorderLabel() = "s1";
  shared->add<OrderedRecorder<-10>>();
  nextRecorderLabel() = "s2";
  shared->add<Recorder>();
  world().stepFrames(2);
  // "early" and "s1" share order -10 and run in creation order. "x1", "x2" and "s2" share the
  // default order, so "s2" comes last of them although its object also holds "s1". "late" runs
  // last despite being created second.
  const Events order{"early", "s1", "x1", "x2", "s2", "late"};
  for (const char* hook : {":start", ":fixedUpdate", ":update", ":lateUpdate", ":draw"}) {
    Events got;
    for (auto& e : eventsEndingWith(hook)) got.push_back(e.substr(0, e.find(':')));
    Events expected = order;
    if (std::string(hook) != ":start") expected.insert(expected.end(), order.begin(), order.end());
    EXPECT_EQ(got, expected) << hook;
  }
}

// ---------------------------------------------------------------- creation and first update

TEST_F(FrameOrderTest, AddRunsCreationHooksAtOnceAndStartAtTheNextFrame) {
  auto* a = makeRecorder("A", "A");
  GameObject* other = world().createObject("B");
  a->on("update", [&] {
    nextRecorderLabel() = "B";
    other->add<Recorder>();
    record("added");
    // Erasing the entry keeps the next frame from adding another recorder. The hook runs a copy of
    // the action, so the function survives the removal of its own map entry.
    a->actions.erase("update");
  });
  world().step(0.02);
  // B is added during update but gets neither lateUpdate nor draw in this frame, because it has
  // not started.
  Events frame1{"A:awake", "A:onEnable", "A:start", "A:fixedUpdate", "A:update",
                "B:awake", "B:onEnable", "added",   "A:lateUpdate",  "A:draw"};
  EXPECT_EQ(events(), frame1);
  events().clear();
  world().step(0.02);
  // The newcomer starts first in the next frame's first-update step, before any physics step.
  EXPECT_EQ(events(), (Events{"B:start", "A:fixedUpdate", "B:fixedUpdate", "A:update", "B:update",
                              "A:lateUpdate", "B:lateUpdate", "A:draw", "B:draw"}));
}

TEST_F(FrameOrderTest, NeverActiveObjectAwakesAtFirstActivation) {
  GameObject* o = world().createObject("Hidden");
  // Deactivated before the add, so even awake is held back.
  o->setActive(false);
  nextRecorderLabel() = "H";
  auto* r = o->add<Recorder>();
  world().stepFrames(3);
  EXPECT_TRUE(events().empty());
  EXPECT_FALSE(r->hasStarted());
  o->setActive(true);
  EXPECT_EQ(events(), (Events{"H:awake", "H:onEnable"}));
  world().step(world().frameStep());
  EXPECT_EQ(events()[2], "H:start");
  // Deactivating and reactivating runs the enable hooks again, never the creation hook.
  events().clear();
  o->setActive(false);
  o->setActive(true);
  EXPECT_EQ(events(), (Events{"H:onDisable", "H:onEnable"}));
}

TEST_F(FrameOrderTest, DisabledComponentGetsNoFrameHooksAndStartsWhenEnabled) {
  auto* r = makeRecorder("A", "A");
  r->setEnabled(false);
  world().stepFrames(3);
  EXPECT_EQ(events(), (Events{"A:awake", "A:onEnable", "A:onDisable"}));
  EXPECT_FALSE(r->hasStarted());
  events().clear();
  r->setEnabled(true);
  world().step(0.02);
  // No second awake: that hook already ran at the add. The held-back start comes before the
  // frame's physics step.
  EXPECT_EQ(events(), (Events{"A:onEnable", "A:start", "A:fixedUpdate", "A:update", "A:lateUpdate",
                              "A:draw"}));
  events().clear();
  r->setEnabled(false);
  world().step(0.02);
  EXPECT_EQ(events(), (Events{"A:onDisable"}));
}

TEST_F(FrameOrderTest, InactiveSubtreeGetsNoHooks) {
  auto* parent = makeRecorder("P", "P");
  auto* child = makeRecorder("C", "C", parent->gameObject());
  world().step(0.02);
  events().clear();
  parent->gameObject()->setActive(false);
  EXPECT_EQ(events(), (Events{"P:onDisable", "C:onDisable"}));
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  // The child's own flag stays on; only the parent's state makes it inactive in the hierarchy.
  EXPECT_TRUE(child->gameObject()->activeSelf());
  events().clear();
  world().stepFrames(2);
  EXPECT_TRUE(events().empty());
}

TEST_F(FrameOrderTest, NoFrameHookBeforeFirstUpdateEvenForComponentsAddedInPhysics) {
  auto* a = makeRecorder("A", "A");
  a->on("fixedUpdate", [&] {
    // Removed at the first physics step, so the second one does not create another object.
    a->actions.erase("fixedUpdate");
    nextRecorderLabel() = "N";
    world().createObject("N")->add<Recorder>();
  });
  world().step(0.05); // two physics steps: the newcomer sees neither
  EXPECT_EQ(eventsStartingWith("N:"), (Events{"N:awake", "N:onEnable"}));
  // The 0.01 s left over and this 0.02 s make one physics step, so the list, which was not
  // cleared, gains a single fixedUpdate after start.
  world().step(0.02);
  EXPECT_EQ(eventsStartingWith("N:"), (Events{"N:awake", "N:onEnable", "N:start", "N:fixedUpdate",
                                              "N:update", "N:lateUpdate", "N:draw"}));
}

// Components of classes with only some hooks of their own, between full recorders: each pass
// still runs every hook a class has, in execution then creation order, and none it lacks.
class UpdateOnly : public Component {
public:
  // These probes have no label and record under name(), so the tests create their objects with the
  // short names they expect back.
  void update() override { record(name() + ":update"); }
};
class LateAndDrawOnly : public Component {
public:
  void lateUpdate() override { record(name() + ":lateUpdate"); }
  void onDrawPass() override { record(name() + ":draw"); }
};
class FixedOnly : public Component {
public:
  void fixedUpdate() override { record(name() + ":fixedUpdate"); }
};
// Inherits its fixedUpdate and changes only the order, so the hook must be detected through the
// base class as well.
class EarlyFixed : public FixedOnly {
public:
  using Base = FixedOnly;
  static void describe(ClassBuilder<EarlyFixed>& b) { b.order(-5); }
};

TEST_F(FrameOrderTest, PassesSkipClassesWithoutTheHookAndKeepOrder) {
  struct Case {
    FrameHooks hooks;
    FrameHooks expected;
  };
  // The four flags stand for update, lateUpdate, fixedUpdate and draw, in that order.
  for (auto [hooks, expected] : {Case{frameHooksOf<Component>(), {false, false, false, false}},
                                 Case{frameHooksOf<UpdateOnly>(), {true, false, false, false}},
                                 Case{frameHooksOf<LateAndDrawOnly>(), {false, true, false, true}},
                                 Case{frameHooksOf<EarlyFixed>(), {false, false, true, false}},
                                 Case{frameHooksOf<Recorder>(), {true, true, true, true}}}) {
    EXPECT_EQ(hooks.update, expected.update);
    EXPECT_EQ(hooks.lateUpdate, expected.lateUpdate);
    EXPECT_EQ(hooks.fixedUpdate, expected.fixedUpdate);
    EXPECT_EQ(hooks.drawPass, expected.drawPass);
  }
  world().setFrameStep(Clock::kFixedDeltaTime);
  makeRecorder("r1", "r1");
  world().createObjectWith<UpdateOnly>("u");
  world().createObjectWith<LateAndDrawOnly>("l");
  world().createObjectWith<FixedOnly>("f");
  world().createObjectWith<EarlyFixed>("e");
  makeRecorder("r2", "r2");
  // The first frame runs the start hooks and is discarded, so the passes below see exactly one
  // frame.
  world().stepFrames(1);
  events().clear();
  world().stepFrames(1);
  auto pass = [](const char* hook) {
    Events got;
    for (auto& e : eventsEndingWith(hook)) got.push_back(e.substr(0, e.find(':')));
    return got;
  };
  // "e" was created after "r1" and "f" but leads because of its order of -5; the others keep
  // creation order.
  EXPECT_EQ(pass(":fixedUpdate"), (Events{"e", "r1", "f", "r2"}));
  EXPECT_EQ(pass(":update"), (Events{"r1", "u", "r2"}));
  EXPECT_EQ(pass(":lateUpdate"), (Events{"r1", "l", "r2"}));
  EXPECT_EQ(pass(":draw"), (Events{"r1", "l", "r2"}));
  // A destroyed one leaves every pass; one added later joins in its place of the order.
  world().destroy(world().findByName("l"));
  world().createObjectWith<UpdateOnly>("u2");
  world().stepFrames(1);
  events().clear();
  world().stepFrames(1);
  EXPECT_EQ(pass(":update"), (Events{"r1", "u", "r2", "u2"}));
  EXPECT_EQ(pass(":lateUpdate"), (Events{"r1", "r2"}));
}

TEST_F(FrameOrderTest, DetachedComponentNeverRuns) {
  // Built directly and owned by the test, so it has no game object and gets no creation hooks
  // either.
  auto detached = std::make_unique<Recorder>();
  world().stepFrames(2);
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(detached->gameObject(), nullptr);
  EXPECT_FALSE(detached->isActiveAndEnabled());
}

TEST_F(FrameOrderTest, ApplicationEventsReachActiveEnabledComponents) {
  struct Listener : Component {
    void onApplicationPause(bool p) override { record(p ? "pause" : "resume"); }
    void onApplicationFocus(bool f) override { record(f ? "focus" : "blur"); }
    void onApplicationQuit() override { record("quit"); }
  };
  world().createObject("L")->add<Listener>();
  // The disabled listener must stay silent; if it were reached, each event would show up twice.
  world().createObject("Off")->add<Listener>()->setEnabled(false);
  world().applicationPause(true);
  world().applicationFocus(false);
  world().applicationQuit();
  EXPECT_EQ(events(), (Events{"pause", "blur", "quit"}));
}

} // namespace
} // namespace engine::testing
