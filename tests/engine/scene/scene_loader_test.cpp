/*
 * Checks the scene loader by itself, with the tests playing the part of the world. Requests enter
 * a queue, and takeDueSwitch hands out the front one once it is due. The caller then reports back
 * through switchStarting, notifyLoaded and switchDone. Asynchronous requests become due as the
 * clock advances.
 */
#include "engine/scene/scene_loader.h"

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/scene/clock.h"
#include "engine/scene/load_op.h"
#include "tests/engine/content/content_folder.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

// A loader of its own on a clock of its own: it only keeps the queue and the active scene, so
// nothing is built here.
class SceneLoaderTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The build list is enough here; no scene files are written because the loader never opens one
    // in these tests.
    folder.project(R"({"scenes": ["Menu", "Level"]})");
    content = folder.open();
    ASSERT_TRUE(content);
    loader.setContent(content);
  }
  // Moves only the clock, so the progress of a load has to come from the time it reads there.
  void frame(double dt = 0.1) { clock.beginFrame(dt); }
  // Removes the due switch from the queue; "-" means that nothing was due.
  std::string takeName() {
    auto due = loader.takeDueSwitch();
    return due ? due->scene.name : "-";
  }

  ContentFolder folder;
  std::shared_ptr<Content> content;
  // Must stay declared before loader: members are built in this order, and the loader is
  // constructed from the clock.
  Clock clock;
  SceneLoader loader{clock};
};

TEST_F(SceneLoaderTest, SwitchesAreHandedOutOneAtATimeInTheOrderAsked) {
  ASSERT_TRUE(loader.load("Level"));
  ASSERT_TRUE(loader.load(0));
  auto first = loader.takeDueSwitch();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->scene.name, "Level");
  EXPECT_EQ(first->scene.buildIndex, 1);
  // A plain load has no operation to report to.
  EXPECT_EQ(first->op, nullptr);
  EXPECT_EQ(takeName(), "Menu");
  EXPECT_EQ(takeName(), "-");
}

TEST_F(SceneLoaderTest, AnUnknownSceneIsRefusedWithALogLine) {
  struct Case {
    std::function<bool()> ask;
    const char* line;
  };
  // The list has two entries, so index 2 is the first one past its end.
  for (auto& c : std::vector<Case>{
           {[&] { return loader.load("Nope"); }, "scene \"Nope\" is not in the build list"},
           {[&] { return loader.load(2); }, "scene index 2 is not in the build list"},
           {[&] { return loader.loadAsync("Nope") != nullptr; }, "scene \"Nope\""},
           {[&] { return loader.loadAsync(-1) != nullptr; }, "scene index -1"}}) {
    LogCapture log;
    EXPECT_FALSE(c.ask()) << c.line;
    EXPECT_TRUE(log.contains(log::Level::Error, c.line)) << c.line;
  }
  // None of the refused requests may have entered the queue.
  EXPECT_EQ(takeName(), "-");
  loader.setContent(nullptr);
  LogCapture log;
  // Without content even a name that was valid before is refused.
  EXPECT_FALSE(loader.load("Menu"));
}

TEST_F(SceneLoaderTest, AnAsynchronousLoadRisesToNineTenthsAndWaitsForActivation) {
  loader.setAsyncLoadTime(0.4);
  auto op = loader.loadAsync(1);
  ASSERT_TRUE(op);
  EXPECT_EQ(op->scene().name, "Level");
  op->setAllowActivation(false);
  loader.load("Menu"); // queued behind the asynchronous load
  frame();             // 0.1 of 0.4
  // Menu would be due at once, but the unfinished load in front of it holds it back.
  EXPECT_EQ(takeName(), "-");
  // 0.1 of 0.4 s, scaled to 0.9, gives 0.225.
  EXPECT_NEAR(op->progress(), 0.225f, 1e-5f);
  frame(0.3);
  // Now 0.7 s have passed for a load of 0.4, and progress stops at 0.9 instead of growing further.
  frame(0.3);
  EXPECT_EQ(takeName(), "-");
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  op->setAllowActivation(true);
  // No frame is needed after the permission; the next request for a due switch already gets it.
  auto due = loader.takeDueSwitch();
  ASSERT_TRUE(due);
  EXPECT_EQ(due->op, op);
  // Taking the switch does not complete the operation. This call does, and moves its progress from
  // 0.9 to 1.
  loader.switchDone(*due);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(takeName(), "Menu");
}

TEST_F(SceneLoaderTest, ANonPositiveLoadTimeIsReadyAtOnce) {
  loader.setAsyncLoadTime(0);
  auto op = loader.loadAsync("Menu");
  auto due = loader.takeDueSwitch();
  ASSERT_TRUE(due);
  // No frame has run, and progress is not yet 1 because switchDone has not been called.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
}

TEST_F(SceneLoaderTest, ASwitchMakesTheSceneActiveCountsTheLoadAndTellsTheCallbacksInOrder) {
  std::vector<std::string> heard;
  int first = loader.onSceneLoaded([&](const SceneInfo& s) { heard.push_back("1:" + s.name); });
  // Declared apart from the registration, because the callback captures it by reference and needs
  // the id that onSceneLoaded returns.
  int second = -1;
  second = loader.onSceneLoaded([&](const SceneInfo& s) {
    heard.push_back("2:" + s.name);
    loader.removeSceneLoaded(second); // a callback may remove itself
  });
  EXPECT_FALSE(loader.activeScene().valid());
  EXPECT_EQ(loader.loadCount(), 0);
  SceneInfo level{"Level", 1};
  loader.switchStarting(level);
  EXPECT_EQ(loader.activeScene().name, "Level");
  EXPECT_EQ(loader.loadCount(), 1);
  loader.notifyLoaded(level);
  loader.notifyLoaded(level);
  // Callbacks run in the order of registration. The second removes itself during the first round,
  // so the second round reaches only the first.
  EXPECT_EQ(heard, (std::vector<std::string>{"1:Level", "2:Level", "1:Level"}));
  loader.removeSceneLoaded(first);
  heard.clear();
  loader.notifyLoaded(level);
  EXPECT_TRUE(heard.empty());
}

TEST_F(SceneLoaderTest, ResetForgetsTheSceneTheQueueAndTheCallbacksButKeepsTheContent) {
  int calls = 0;
  loader.onSceneLoaded([&](const SceneInfo&) { ++calls; });
  // The lines up to reset set an active scene, a queued load and a load time, so that each has
  // something to lose.
  loader.switchStarting({"Menu", 0});
  loader.load("Level");
  loader.setAsyncLoadTime(5);
  loader.reset();
  EXPECT_FALSE(loader.activeScene().valid());
  EXPECT_EQ(takeName(), "-");
  loader.notifyLoaded({"Menu", 0});
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(loader.content(), content.get());
  // The load time is back at its default of 0.5 s.
  auto op = loader.loadAsync("Menu");
  frame(0.25);
  EXPECT_EQ(takeName(), "-");
  // 0.25 of 0.5 s gives 0.45; with the earlier 5 s still in force it would be 0.045.
  EXPECT_NEAR(op->progress(), 0.45f, 1e-5f);
}

} // namespace
} // namespace engine::testing
