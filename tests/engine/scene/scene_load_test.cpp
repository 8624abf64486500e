/*
 * Runs scene switches and template instantiation in a whole world, against a content folder
 * written anew for each test. loadScene and loadSceneAsync only make a request; a later step tears
 * down the old scene, creates the new objects, calls the loaded callbacks and then runs first
 * updates. Recorder components log their hooks into the shared event list, and the tests compare
 * that list or positions in it. A scene's objects can therefore be looked up only after the step
 * that performs the switch.
 */
#include "engine/scene/load_op.h"

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/scene/sequence.h"
#include "engine/scene/time.h"
#include "tests/engine/content/content_folder.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

using Events = std::vector<std::string>;

// The position in the scene list is the build index: Menu is 0 and Level is 1. Missing is listed,
// but SetUp writes no file for it, so its request is accepted and fails at the switch.
constexpr const char* kProject = R"({
  "scenes": ["Menu", "Level", "Missing"],
  "layers": {"Default": 0, "GRayCast": 8},
  "tags": ["Enemy"]
})";

// File order and execution order differ on purpose. The file gives M1, M2, M3, M4, while the early
// and late recorders make the updates run M4, M1, M3, M2.
constexpr const char* kMenu = R"({"objects": [
  {"name": "MenuRoot", "components": [{"type": "Recorder", "label": "M1"}],
   "children": [{"name": "Button", "components": [{"type": "LateRecorder", "label": "M2"},
                                                  {"type": "Recorder", "label": "M3"}]}]},
  {"name": "Camera", "components": [{"type": "EarlyRecorder", "label": "M4"}]}
]})";

// L2 stands after L1 but runs before it. L3 sits on an inactive object, so none of its hooks
// should appear.
constexpr const char* kLevel = R"({"objects": [
  {"name": "LevelRoot", "components": [{"type": "Recorder", "label": "L1"}]},
  {"name": "Enemy", "tag": "Enemy", "layer": "GRayCast",
   "components": [{"type": "EarlyRecorder", "label": "L2"}]},
  {"name": "Hidden", "active": false, "components": [{"type": "Recorder", "label": "L3"}]}
]})";

// The position is not zero, so that a pose relative to a parent can be told from a world pose. The
// child runs early: creation goes T1, T2, but starts go T2, T1.
constexpr const char* kCrate = R"({"object":
  {"name": "Crate", "position": [1, 2, 3], "rotation": [0, 90, 0],
   "components": [{"type": "Recorder", "label": "T1"}],
   "children": [{"name": "Lid", "components": [{"type": "EarlyRecorder", "label": "T2"}]}]}
})";

// A failed ASSERT here leaves only this helper; the calling test runs on.
void expectPose(GameObject* o, glm::vec3 position) {
  ASSERT_NE(o, nullptr);
  EXPECT_NEAR(glm::distance(o->transform().position(), position), 0.0f, 1e-4f) << o->path();
}

class SceneLoadTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    folder.project(kProject);
    folder.scene("Menu", kMenu);
    folder.scene("Level", kLevel);
    folder.templateFile("Props/Crate", kCrate);
    content = folder.open();
    // Stops the setup before a null content could reach the scene loader.
    ASSERT_TRUE(content);
    world().scenes().setContent(content);
  }

  // Labels of the recorders that logged `hook`, in order.
  static Events who(const std::string& hook) {
    Events out;
    for (auto& e : eventsEndingWith(":" + hook)) out.push_back(e.substr(0, e.find(':')));
    return out;
  }

  ContentFolder folder;
  std::shared_ptr<Content> content;
};

TEST_F(SceneLoadTest, BuildListAndLayers) {
  EXPECT_EQ(content->sceneList(), (std::vector<std::string>{"Menu", "Level", "Missing"}));
  // The layers come from the project file and are known once the content is set, before a scene is
  // loaded.
  EXPECT_EQ(world().layerIndex("GRayCast"), 8);
  EXPECT_EQ(world().layerName(8), "GRayCast");
  EXPECT_EQ(world().layerIndex("Nope"), -1);
  EXPECT_FALSE(world().activeScene().valid());
}

TEST_F(SceneLoadTest, LoadTakesEffectAtTheNextFrameStartWithCreationBeforeFirstUpdates) {
  // The call accepts the request and nothing more; the checks up to the step show a world still
  // empty.
  ASSERT_TRUE(world().loadScene("Menu"));
  EXPECT_FALSE(world().activeScene().valid());
  EXPECT_EQ(world().objectCount(), 0u);
  EXPECT_TRUE(events().empty());
  world().step(0.02);
  EXPECT_EQ(world().activeScene().name, "Menu");
  EXPECT_EQ(world().activeScene().buildIndex, 0);
  ASSERT_NE(world().findByName("Button"), nullptr);
  EXPECT_EQ(world().findByName("Button")->parent(), world().findByName("MenuRoot"));
  // Creation hooks in file order, all before the first updates, which follow execution order;
  // all first updates come before any physics step or frame update.
  EXPECT_EQ(events(),
            (Events{"M1:awake",       "M1:onEnable",    "M2:awake",       "M2:onEnable",
                    "M3:awake",       "M3:onEnable",    "M4:awake",       "M4:onEnable",
                    "M4:start",       "M1:start",       "M3:start",       "M2:start",
                    "M4:fixedUpdate", "M1:fixedUpdate", "M3:fixedUpdate", "M2:fixedUpdate",
                    "M4:update",      "M1:update",      "M3:update",      "M2:update",
                    "M4:lateUpdate",  "M1:lateUpdate",  "M3:lateUpdate",  "M2:lateUpdate",
                    "M4:draw",        "M1:draw",        "M3:draw",        "M2:draw"}));
}

TEST_F(SceneLoadTest, SwitchDestroysTheOldSceneButKeepsPersistentObjects) {
  world().loadScene("Menu");
  world().step(0.02);
  auto* keeper = makeRecorder("Keeper", "P");
  world().keepAcrossLoads(keeper->gameObject());
  // Made by code while Menu is active and not kept, so it must go with that scene although no file
  // describes it.
  makeRecorder("Loose", "X");
  std::vector<std::string> loaded;
  int id = world().scenes().onSceneLoaded([&](const SceneInfo& s) {
    loaded.push_back(s.name);
    record("loaded:" + s.name);
  });
  // A Ref turns false when its object is destroyed, which makes it fit for checking after the
  // switch.
  Ref<GameObject> menuRoot(world().findByName("MenuRoot"));
  recordingSystem().recording = true;
  world().step(0.02);
  world().advance(1.0);
  // The frame that performs the switch counts too: 0.02 for it, 0.02 for the next step and 1.0
  // from advance make 1.04.
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.04, 1e-6);
  ASSERT_TRUE(world().loadScene("Level"));
  // Cleared after the request, so the list holds just the frame of the switch.
  events().clear();
  world().step(0.02);

  EXPECT_EQ(world().activeScene().name, "Level");
  EXPECT_EQ(world().activeScene().buildIndex, 1);
  EXPECT_FALSE(menuRoot);
  EXPECT_EQ(world().findByName("Loose"), nullptr);
  EXPECT_EQ(world().findByName("Keeper"), keeper->gameObject());
  EXPECT_NE(world().findWithTag("Enemy"), nullptr);
  EXPECT_EQ(world().findWithTag("Enemy")->layer(), 8);
  EXPECT_EQ(world().findByName("Hidden"), nullptr); // inactive: not found, never awoken
  EXPECT_TRUE(eventsStartingWith("L3:").empty());
  EXPECT_EQ(loaded, (std::vector<std::string>{"Level"}));
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.02, 1e-6);

  // Old scene torn down, then the new one created, then the callbacks, then first updates.
  EXPECT_LT(indexOf("sys:sceneUnloading"), indexOf("M1:onDestroy"));
  EXPECT_LT(indexOf("X:onDestroy"), indexOf("L1:awake"));
  EXPECT_LT(indexOf("L2:onEnable"), indexOf("sys:sceneLoaded"));
  EXPECT_LT(indexOf("sys:sceneLoaded"), indexOf("loaded:Level"));
  EXPECT_LT(indexOf("loaded:Level"), indexOf("L2:start"));
  EXPECT_LT(indexOf("L1:start"), indexOf("P:fixedUpdate"));
  EXPECT_EQ(who("start"), (Events{"L2", "L1"}));
  // The prefix "P:on" would catch onEnable as well as onDestroy.
  EXPECT_TRUE(eventsStartingWith("P:on").empty()); // the keeper is untouched
  // L2 is an early recorder. P comes before L1, which was created later.
  EXPECT_EQ(who("update"), (Events{"L2", "P", "L1"}));

  world().scenes().removeSceneLoaded(id);
  // Loading the scene that is already active builds it again. The event list was not cleared, so
  // L1 has then awoken twice, while loaded keeps one entry because its callback was removed.
  world().loadScene(1); // reload by index
  world().step(0.02);
  EXPECT_EQ(loaded.size(), 1u);
  EXPECT_EQ(eventsEndingWith("L1:awake").size(), 2u);
}

TEST_F(SceneLoadTest, LoadRequestedDuringAFrameWaitsForTheNextOne) {
  world().loadScene("Menu");
  world().step(0.02);
  auto* m1 = world().findByName("MenuRoot")->get<Recorder>();
  m1->on("update", [&] {
    // Takes itself out first, so the request is made in one frame only.
    m1->actions.erase("update");
    World::get().loadScene("Level");
    record("requested");
  });
  events().clear();
  world().step(0.02);
  EXPECT_EQ(world().activeScene().name, "Menu");
  EXPECT_LT(indexOf("requested"), indexOf("M2:update")); // the frame runs on with the old scene
  // The largest size_t stands for not found, so this says the old scene was still drawn in the
  // frame of the request.
  EXPECT_NE(indexOf("M2:draw"), static_cast<size_t>(-1));
  world().step(0.02);
  EXPECT_EQ(world().activeScene().name, "Level");
}

TEST_F(SceneLoadTest, UnknownSceneLogsAnErrorAndChangesNothing) {
  world().loadScene("Menu");
  world().step(0.02);
  LogCapture log;
  EXPECT_FALSE(world().loadScene("Nope"));
  // Valid indexes run from 0 to 2, so 7 and -1 are both outside the list.
  EXPECT_FALSE(world().loadScene(7));
  EXPECT_FALSE(world().loadScene(-1));
  EXPECT_EQ(world().loadSceneAsync("Nope"), nullptr);
  EXPECT_EQ(log.errors().size(), 4u);
  EXPECT_NE(log.errors()[0].find("\"Nope\""), std::string::npos);
  // Listed but without a file: an error at the switch, and the menu stays.
  EXPECT_TRUE(world().loadScene("Missing"));
  events().clear();
  world().step(0.02);
  EXPECT_EQ(world().activeScene().name, "Menu");
  EXPECT_NE(world().findByName("MenuRoot"), nullptr);
  // The missing file must be noticed before the teardown begins; otherwise Menu's recorders would
  // have logged onDestroy.
  EXPECT_TRUE(eventsEndingWith(":onDestroy").empty());
  EXPECT_EQ(log.errors().size(), 5u);
  EXPECT_NE(log.errors()[4].find("Missing"), std::string::npos);
}

TEST_F(SceneLoadTest, AsyncLoadHeldAtNinetyPercentUntilAllowed) {
  world().loadScene("Menu");
  world().step(0.1);
  // At 0.1 s per step the load is ready after about five of the twenty steps below; the rest show
  // that it stays held.
  world().scenes().setAsyncLoadTime(0.5);
  auto op = world().loadSceneAsync("Level");
  ASSERT_TRUE(op);
  op->setAllowActivation(false);
  auto* m1 = world().findByName("MenuRoot")->get<Recorder>();
  bool resumed = false;
  // The lambda captures nothing. The operation and the flag pointer are parameters, which the
  // coroutine keeps in its own frame while suspended; the flags themselves must outlive the
  // sequences.
  auto waiter = [](std::shared_ptr<LoadOp> op, bool* resumed) -> Routine {
    co_await wait::until(op);
    *resumed = true;
  };
  Seq s = start(*m1, waiter(op, &resumed));
  float last = 0;
  for (int i = 0; i < 20; ++i) {
    world().step(0.1);
    EXPECT_GE(op->progress(), last);
    last = op->progress();
    EXPECT_LE(op->progress(), 0.9f);
  }
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(world().activeScene().name, "Menu");
  EXPECT_FALSE(resumed);

  // The menu's sequence would end with the menu; wait from a keeper instead.
  auto* keeper = makeRecorder("Keeper", "K");
  world().keepAcrossLoads(keeper->gameObject());
  bool keeperResumed = false;
  Seq k = start(*keeper, waiter(op, &keeperResumed));
  // Permission alone finishes nothing; the switch still needs the next step.
  op->setAllowActivation(true);
  EXPECT_FALSE(op->isDone());
  world().step(0.1);
  EXPECT_EQ(world().activeScene().name, "Level");
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  // The waiter on the kept object resumes within the same step that performs the switch.
  EXPECT_TRUE(keeperResumed);
  EXPECT_TRUE(s.isDone()); // ended with its host
  // Ending with its host is not completion: the line after the wait never ran.
  EXPECT_FALSE(resumed);
}

TEST_F(SceneLoadTest, AsyncLoadSwitchesOnceItsTimeHasPassed) {
  world().scenes().setAsyncLoadTime(0.3);
  auto op = world().loadSceneAsync(0);
  ASSERT_TRUE(op);
  EXPECT_EQ(op->scene().name, "Menu");
  world().step(0.1);
  world().step(0.1);
  EXPECT_FALSE(op->isDone());
  // Progress is the elapsed share of the load time scaled to 0.9: 0.2 / 0.3 * 0.9 = 0.6.
  EXPECT_NEAR(op->progress(), 0.6f, 1e-5);
  world().step(0.1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(world().activeScene().name, "Menu");
}

TEST_F(SceneLoadTest, InstantiateRunsCreationHooksBeforeReturning) {
  TemplateRef crate = content->loadTemplate("Props/Crate");
  ASSERT_TRUE(crate);
  EXPECT_EQ(crate.path(), "Props/Crate");
  // An unknown template gives a reference that tests false.
  EXPECT_FALSE(content->loadTemplate("Props/Nope"));
  auto* spawner = makeRecorder("Spawner", "S");
  // Gets the spawner's creation hooks and first update out of the way, so the cleared list below
  // shows one ordinary frame.
  world().step(0.02);
  GameObject* made = nullptr;
  spawner->on("update", [&] {
    spawner->actions.erase("update");
    // Called in the middle of an update, so the crate's awake and onEnable must land between
    // "S:update" and "returned".
    made = world().instantiate(crate);
    record("returned");
  });
  events().clear();
  world().step(0.02);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "Crate");
  EXPECT_EQ(made->findChild("Lid")->get<Recorder>()->label, "T2");
  // Both objects created before instantiate returns; no first update until the next frame.
  EXPECT_EQ(events(), (Events{"S:fixedUpdate", "S:update", "T1:awake", "T1:onEnable", "T2:awake",
                              "T2:onEnable", "returned", "S:lateUpdate", "S:draw"}));
  events().clear();
  world().step(0.02);
  EXPECT_EQ(who("start"), (Events{"T2", "T1"}));
  expectPose(made, {1, 2, 3});

  GameObject* parent = world().createObject("Parent");
  // The offset tells the overloads apart. By default the template's position is local, giving 10 +
  // 1 = 11 in x; with true it is kept as the world position; an explicit position is also a world
  // position.
  parent->transform().setPosition({10, 0, 0});
  GameObject* local = world().instantiate(crate, parent);
  GameObject* kept = world().instantiate(crate, parent, true);
  GameObject* placed =
      world().instantiate(crate, glm::vec3(5, 5, 5), glm::quat(1, 0, 0, 0), parent);
  expectPose(local, {11, 2, 3});
  expectPose(kept, {1, 2, 3});
  expectPose(placed, {5, 5, 5});
  EXPECT_EQ(local->parent(), parent);
  EXPECT_EQ(kept->parent(), parent);
  EXPECT_EQ(placed->parent(), parent);

  // An object that came from a template can be instantiated again, and the copy's name gains
  // "(Clone)". Parent was made by createObject, so the same call on it below gives null and an
  // error line.
  GameObject* copy = world().instantiate(*made);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Crate(Clone)");
  EXPECT_NE(copy->findChild("Lid"), nullptr);
  LogCapture log;
  EXPECT_EQ(world().instantiate(*parent), nullptr); // not authored
  EXPECT_EQ(world().instantiate(TemplateRef()), nullptr);
  EXPECT_EQ(log.errors().size(), 2u);
}

TEST_F(SceneLoadTest, InstantiatedUnderInactiveParentWaitsForActivation) {
  TemplateRef crate = content->loadTemplate("Props/Crate");
  GameObject* parent = world().createObject("Parent");
  parent->setActive(false);
  GameObject* made = world().instantiate(crate, parent);
  ASSERT_NE(made, nullptr);
  // The object exists, but its hooks are held back while the parent is inactive.
  EXPECT_TRUE(events().empty());
  // The held hooks run inside this call, in creation order and without a step.
  parent->setActive(true);
  EXPECT_EQ(events(), (Events{"T1:awake", "T1:onEnable", "T2:awake", "T2:onEnable"}));
}

} // namespace
} // namespace engine::testing
