/*
 * Drives a state machine controller on an object and checks which state each layer is in, and at
 * which time, as parameters change. The fixture builds the animator from a two-layer controller
 * held as JSON text. Tests then set parameters, step the world and read the current state, since
 * transitions are taken while a frame is stepped and not when a parameter is set. State events
 * reach a probe on the same object, which records their times. The last tests cover refused
 * controllers and one loaded from authored files.
 */
#include "engine/animation/animator.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/json.h"
#include "engine/scene/world.h"
#include "tests/engine/content/content_folder.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

constexpr double kStep = 1.0 / 60.0;
// Allows for rounding only; it is far smaller than a frame, so a transition that comes a frame off
// fails.
constexpr double kTolerance = 1e-6;

// A soldier-like controller: idle and walk loop, reload and die play once.
constexpr const char* kSoldier = R"({
  "parameters": [
    {"name": "iBLState", "type": "int", "default": -1},
    {"name": "fShoot", "type": "float"},
    {"name": "bGo", "type": "bool"},
    {"name": "tFire", "type": "trigger"}
  ],
  "layers": [
    {"name": "Base Layer", "defaultState": "idle",
     "states": [
       {"name": "idle", "length": 1, "loop": true},
       {"name": "walk", "length": 1, "loop": true,
        "events": [{"time": 0.5, "method": "Step"}]},
       {"name": "reload", "length": 1.2},
       {"name": "shoot", "length": 0.5},
       {"name": "march", "length": 1, "loop": true}
     ],
     "transitions": [
       {"from": "any", "to": "reload", "duration": 0,
        "conditions": [{"parameter": "iBLState", "mode": "equals", "threshold": 2}]},
       {"from": "any", "to": "shoot", "conditions": [{"parameter": "tFire", "mode": "if"}]},
       {"from": "idle", "to": "walk", "duration": 0.25,
        "conditions": [{"parameter": "iBLState", "mode": "equals", "threshold": 1}]},
       {"from": "idle", "to": "march", "exitTime": 0.5,
        "conditions": [{"parameter": "bGo", "mode": "if"}]},
       {"from": "reload", "to": "idle", "exitTime": 1},
       {"from": "shoot", "to": "idle", "exitTime": 1}
     ]},
    {"name": "New Layer", "weight": 0,
     "states": [{"name": "none", "length": 1, "loop": true},
                {"name": "shoot", "length": 0.3, "loop": true}],
     "transitions": [
       {"from": "none", "to": "shoot",
        "conditions": [{"parameter": "fShoot", "mode": "greater", "threshold": 0.5}]}]}
  ]})";

// Returns null when the text is not JSON or the controller is refused. Bad JSON also fails the
// test at once, so a null result without that failure means the controller itself was turned down,
// with the reason in `error` if one was passed.
AnimatorControllerRef parse(const char* text, std::string* error = nullptr) {
  auto v = json::parse(text);
  EXPECT_TRUE(v.has_value());
  return v ? AnimatorController::fromValue(*v, error) : nullptr;
}

// Receives the "Step" event that the walk state carries at 0.5 s.
class StepProbe : public Component {
public:
  void step() { record("Step@" + std::to_string(World::get().clock().time())); }
  static void describe(ClassBuilder<StepProbe>& c) { c.method("Step", &StepProbe::step); }
};
const bool kStepProbeRegistered = registerComponent<StepProbe>("AnimatorStepProbe");

class AnimatorTest : public WorldTest {
protected:
  // The base fixture is set up first because the object is created in its world. A failed ASSERT
  // here keeps the test body from running, so tests may use m_animator without checking it or its
  // controller.
  void SetUp() override {
    WorldTest::SetUp();
    GameObject* o = world().createObject("Terrorist");
    o->add<StepProbe>();
    m_animator = o->add<Animator>();
    m_animator->setController(parse(kSoldier));
    ASSERT_NE(m_animator->controller(), nullptr);
  }
  double now() { return world().clock().time(); }
  // Gives "layer.state" for the first layer. While a blend is running this is still the state
  // being left.
  std::string base() { return m_animator->currentState(0).fullName; }
  Animator* m_animator = nullptr;
};

TEST_F(AnimatorTest, ParameterIdsAreStableAndDistinct) {
  // Each pair is compared once. The names are close to one another on purpose of the check: two
  // that shared an id would read and write the same parameter.
  std::vector<std::string> names = {"iBLState", "iNLState", "fShoot", "fDie", "bGo", ""};
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(Animator::paramId(names[i]), Animator::paramId(std::string(names[i])));
    for (size_t j = i + 1; j < names.size(); ++j)
      EXPECT_NE(Animator::paramId(names[i]), Animator::paramId(names[j])) << names[i];
  }
  int id = Animator::paramId("iBLState");
  // Written by id and read by name, then the other way round below, to show that both reach the
  // same parameter.
  m_animator->setInt(id, 5);
  EXPECT_EQ(m_animator->getInt("iBLState"), 5);
  m_animator->setFloat("fShoot", 0.25f);
  EXPECT_FLOAT_EQ(m_animator->getFloat(Animator::paramId("fShoot")), 0.25f);
}

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
  EXPECT_EQ(base(), "Base Layer.idle");
  EXPECT_TRUE(m_animator->currentState(0).isName("idle"));
  EXPECT_TRUE(m_animator->currentState(0).isName("Base Layer.idle"));
  EXPECT_FALSE(m_animator->currentState(0).isName("Base Layer.walk"));
  // The default comes from the controller. At -1 none of the transitions that test iBLState holds,
  // so the base layer stays in idle until a test changes it.
  EXPECT_EQ(m_animator->getInt("iBLState"), -1);
  EXPECT_EQ(m_animator->layerCount(), 2);
  EXPECT_EQ(m_animator->layerIndex("New Layer"), 1);
  EXPECT_EQ(m_animator->currentState(1).fullName, "New Layer.none");
  EXPECT_FLOAT_EQ(m_animator->layerWeight(1), 0.0f);
  m_animator->setLayerWeight(1, 1);
  EXPECT_FLOAT_EQ(m_animator->layerWeight(1), 1.0f);
  // An index past the last layer gives an invalid state instead of failing.
  EXPECT_FALSE(m_animator->currentState(5).valid());
}

// The idle to walk transition has a duration of 0.25 s, or 15 frames. Until it is over the layer
// reports both the source and the target.
TEST_F(AnimatorTest, ATransitionWithADurationBlendsThenArrives) {
  world().stepFrames(3);
  double requested = now();
  m_animator->setInt("iBLState", 1);
  world().stepFrames(1);
  EXPECT_TRUE(m_animator->isInTransition(0));
  EXPECT_EQ(base(), "Base Layer.idle"); // still the source while blending
  EXPECT_EQ(m_animator->nextState(0).fullName, "Base Layer.walk");
  while (m_animator->isInTransition(0)) world().stepFrames(1);
  EXPECT_EQ(base(), "Base Layer.walk");
  // Counted from the request, with no extra frame: the frame that takes the transition already
  // counts towards the blend.
  EXPECT_NEAR(now(), requested + 0.25, kTolerance);
  EXPECT_FALSE(m_animator->nextState(0).valid());
}

TEST_F(AnimatorTest, AOnceStateReachesExactlyOneAtItsLengthAndIsSeenThere) {
  world().stepFrames(2);
  double requested = now();
  m_animator->setInt("iBLState", 2);
  world().stepFrames(1);
  // This transition has duration 0, so the new state is current after a single frame.
  ASSERT_EQ(base(), "Base Layer.reload");
  // With the parameter left at 2 the transition from "any" to reload would still have its
  // condition met.
  m_animator->setInt("iBLState", -1); // the driver's "keep -1 once it is there"
  // The frame that enters the state also advances it, so it already reads one step of 1.2 s, about
  // 0.0139.
  EXPECT_NEAR(m_animator->currentState(0).normalizedTime, kStep / 1.2, 1e-5);
  while (m_animator->currentState(0).normalizedTime < 1) world().stepFrames(1);
  // Compared exactly: a state that plays once is held at 1 and does not overshoot. It stays
  // current for that frame, so code that waits for normalizedTime to reach 1 gets to see it.
  EXPECT_EQ(m_animator->currentState(0).normalizedTime, 1.0f);
  EXPECT_EQ(base(), "Base Layer.reload");
  EXPECT_NEAR(now(), requested + 1.2, kTolerance);
  world().stepFrames(1); // the exit-time transition leaves in the next frame
  EXPECT_EQ(base(), "Base Layer.idle");
}

TEST_F(AnimatorTest, LoopingStatesRunPastOneAndLeaveAtTheNextExitTimeCrossing) {
  // Idle is 1 s long and loops, so its normalised time counts whole cycles as well: 2.2 means 0.2
  // into the third. The next crossing of exit time 0.5 is therefore at 2.5.
  world().advance(2.2);
  EXPECT_NEAR(m_animator->currentState(0).normalizedTime, 2.2, 1e-4);
  m_animator->setBool("bGo", true); // past 0.5 in this cycle: waits for 2.5
  while (base() == "Base Layer.idle") world().stepFrames(1);
  EXPECT_EQ(base(), "Base Layer.march");
  // Normalised 2.5 is reached at 2.5 s into idle; the transition is taken in the next frame.
  EXPECT_NEAR(now(), kStep * (1 + std::ceil(2.5 / kStep - 1e-6)), 1e-5);
}

TEST_F(AnimatorTest, TriggersAreConsumedByTheirTransition) {
  m_animator->setTrigger("tFire");
  world().stepFrames(1);
  EXPECT_EQ(base(), "Base Layer.shoot");
  // Taking the transition clears the trigger. Were it still set, the transition from "any" would
  // fire again after the return to idle.
  EXPECT_FALSE(m_animator->getBool("tFire"));
  // Long enough for the 0.5 s of shoot and the extra frame in which its exit-time transition
  // leaves.
  world().advance(0.6);
  EXPECT_EQ(base(), "Base Layer.idle"); // back by exit time, not fired again
  m_animator->setTrigger("tFire");
  // Both calls come before the next frame, so no transition ever sees the trigger set.
  m_animator->resetTrigger("tFire");
  world().stepFrames(2);
  EXPECT_EQ(base(), "Base Layer.idle");
}

// The second layer has weight 0 here and still changes state, so the weight does not decide
// whether a layer is evaluated. Both layers own a state called "shoot", and the layer name in
// front tells them apart.
TEST_F(AnimatorTest, LayersEvaluateOnTheirOwn) {
  m_animator->setFloat("fShoot", 0.75f);
  world().stepFrames(1);
  EXPECT_EQ(m_animator->currentState(1).fullName, "New Layer.shoot");
  EXPECT_EQ(base(), "Base Layer.idle");
}

TEST_F(AnimatorTest, StateEventsFireAtTheirStateTimes) {
  // Enters walk directly, without a transition. Nothing leads out of it with the default
  // parameters, so it loops for the whole test.
  m_animator->play("walk");
  double started = now();
  world().advance(2.2);
  auto steps = eventsStartingWith("Step@");
  // Walk is 1 s long with its event at 0.5, so 2.2 s contain it at 0.5 and 1.5; the next is due at
  // 2.5.
  ASSERT_EQ(steps.size(), 2u);
  for (size_t i = 0; i < steps.size(); ++i)
    EXPECT_NEAR(std::stod(steps[i].substr(5)), started + 0.5 + i, kTolerance);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesStatesAndTransitions) {
  world().advance(0.3);
  float frozen = m_animator->currentState(0).normalizedTime;
  world().clock().setTimeScale(0);
  // The parameter takes its new value while time stands still, but the transition waits. It is
  // taken in the first frame after the time scale is back at 1.
  m_animator->setInt("iBLState", 2);
  world().advance(2.0);
  EXPECT_EQ(base(), "Base Layer.idle");
  EXPECT_EQ(m_animator->currentState(0).normalizedTime, frozen);
  world().clock().setTimeScale(1);
  world().stepFrames(1);
  EXPECT_EQ(base(), "Base Layer.reload");
}

// One call names an unknown parameter, one writes a float to an int and one sets a bool as a
// trigger. Each gives one warning, in the order of the calls, and leaves the stored values as they
// were.
TEST_F(AnimatorTest, UnknownOrMismatchedParametersWarnAndChangeNothing) {
  LogCapture log;
  m_animator->setInt("iNoSuch", 3);
  m_animator->setFloat("iBLState", 2.0f);
  m_animator->setTrigger("bGo");
  EXPECT_EQ(m_animator->getInt("iBLState"), -1);
  EXPECT_FALSE(m_animator->getBool("bGo"));
  // Taken before play("fly") below, so anything that call logs does not count towards the three.
  auto warnings = log.warnings();
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("\"iNoSuch\" on Terrorist"), std::string::npos);
  EXPECT_NE(warnings[1].find("is a int"), std::string::npos);
  EXPECT_FALSE(m_animator->play("fly"));
}

TEST_F(AnimatorTest, MalformedControllersAreRefusedWithAReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // Each text breaks one rule and is paired with a piece of the message expected for it. A state
  // without a length is accepted, as the cases with "a" alone get as far as other errors, but a
  // length of 0 is refused.
  for (auto [json, reason] : {
           Case{R"({"layers": []})", "at least one layer"},
           Case{R"({"layers": [{"states": []}]})", "at least one state"},
           Case{R"({"layers": [{"states": [{"name": "a"}, {"name": "a"}]}]})", "twice"},
           Case{R"({"layers": [{"states": [{"name": "a", "length": 0}]}]})", "positive length"},
           Case{R"({"layers": [{"states": [{"name": "a"}],
                   "transitions": [{"from": "a", "to": "b"}]}]})",
                "unknown \"from\" or \"to\""},
           Case{R"({"layers": [{"states": [{"name": "a"}],
                   "transitions": [{"from": "a", "to": "a",
                     "conditions": [{"parameter": "x", "mode": "if"}]}]}]})",
                "known parameter"},
           Case{R"({"parameters": [{"name": "x", "type": "vector"}],
                   "layers": [{"states": [{"name": "a"}]}]})",
                "a name and a type"},
       }) {
    std::string error;
    EXPECT_EQ(parse(json, &error), nullptr) << json;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

TEST_F(AnimatorTest, ControllersComeFromAuthoredFiles) {
  ContentFolder folder;
  folder.project(R"({"scenes": ["UI2"]})");
  folder.scene("UI2", R"({"objects": []})");
  // The template's "Anim/Hostage" is looked up as resources/Anim/Hostage.controller.json. The
  // default of -1 differs from the threshold 0, so the object stays in "down" until the parameter
  // is set.
  folder.write("resources/Anim/Hostage.controller.json", R"({
    "parameters": [{"name": "iBLState", "type": "int", "default": -1}],
    "layers": [{"name": "Base Layer", "defaultState": "down",
      "states": [{"name": "down", "loop": true}, {"name": "up", "length": 2.5}],
      "transitions": [{"from": "down", "to": "up",
        "conditions": [{"parameter": "iBLState", "mode": "equals", "threshold": 0}]}]}]})");
  folder.templateFile("Hostage", R"({"object": {"name": "Hostage", "components": [
      {"type": "Animator", "controller": "Anim/Hostage"}]}})");
  world().scenes().setContent(folder.open());
  GameObject* h = world().instantiate(world().content()->loadTemplate("Hostage"));
  ASSERT_NE(h, nullptr);
  auto* a = h->get<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->currentState(0).fullName, "Base Layer.down");
  a->setInt("iBLState", 0);
  // The transition has no duration, so one frame is enough to arrive.
  world().stepFrames(1);
  EXPECT_EQ(a->currentState(0).fullName, "Base Layer.up");
  EXPECT_FLOAT_EQ(a->currentState(0).length, 2.5f);
}

} // namespace
} // namespace engine::testing
