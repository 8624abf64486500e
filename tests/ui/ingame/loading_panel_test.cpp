/*
 * Times the loading panel on the world's scaled clock, with a set duration standing for the
 * engine's own load. The new scene has to wait for both the bar, three seconds by default, and the
 * load. Tests start a load, advance the clock and look at the active scene, the bar and the finish
 * action, beginning in map1 and mostly heading for UI2.
 */
#include "ui/ingame/loading_panel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/load_op.h"
#include "engine/scene/time.h"
#include "engine/widgets/progress_bar.h"
#include "tests/ui/ingame/result_fixture.h"

namespace {

using result_testing::ResultTest;

class LoadingPanelTest : public ResultTest {
protected:
  void SetUp() override {
    ResultTest::SetUp();
    m_root = screen("LoadingPanel");
    m_panel = at(m_root, "LoadingPanelObj");
    m_bar = at(m_panel, "UISlider")->get<engine::ProgressBar>();
  }
  LoadingPanel& loading() { return *m_root->get<LoadingPanel>(); }

  // Steps frame by frame until the scene changes; the scaled seconds that took.
  double secondsUntilScene(const std::string& name, double limit = 20) {
    // The limit is counted on the same scaled clock, so time has to be running. If the scene never
    // comes, the result is at least the limit, which fails the caller's upper bound.
    double start = engine::World::get().clock().time();
    while (world().activeScene().name != name && world().clock().time() - start < limit)
      world().stepFrames(1);
    return world().clock().time() - start;
  }

  engine::GameObject* m_root = nullptr;
  engine::GameObject* m_panel = nullptr;
  engine::ProgressBar* m_bar = nullptr;
};

TEST_F(LoadingPanelTest, ASceneTakesOverOnlyOnceTheBarIsFullOrTheLoadIsReady) {
  struct Case {
    double loadSeconds; // how long the engine takes to have the scene ready
    double atLeast, atMost;
  };
  // The later of the two decides: loads of 0.5 and 0 seconds still wait for the bar's 3, while a
  // load of 5 seconds holds the full bar until 5.
  for (auto [loadSeconds, atLeast, atMost] :
       {Case{0.5, 3.0, 3.1}, Case{0, 3.0, 3.1}, Case{5, 5.0, 5.1}}) {
    SCOPED_TRACE(loadSeconds);
    world().scenes().setAsyncLoadTime(loadSeconds);
    m_root = screen("LoadingPanel");
    ASSERT_EQ(LoadingPanel::LoadingPanelScript.get(), m_root->get<LoadingPanel>());
    EXPECT_FALSE(at(m_root, "LoadingPanelObj")->activeSelf());
    ASSERT_TRUE(LoadingPanel::LoadScene("UI2"));
    EXPECT_TRUE(at(m_root, "LoadingPanelObj")->activeSelf());
    double took = secondsUntilScene("UI2");
    EXPECT_GE(took, atLeast);
    EXPECT_LE(took, atMost);
    // Back to map1, or the next case would find UI2 already active and measure no wait at all.
    enterScene("map1");
  }
}

TEST_F(LoadingPanelTest, TheBarFillsByTimeAndTheFinishActionRunsOnceInTheOldScene) {
  world().scenes().setAsyncLoadTime(0.5);
  std::vector<std::string> finishedIn;
  ASSERT_TRUE(loading().Load("UI2", [&] { finishedIn.push_back(world().activeScene().name); }));
  EXPECT_FLOAT_EQ(m_bar->value(), 0);
  world().advance(1.5);
  EXPECT_NEAR(m_bar->value(), 0.5f, 0.02f);
  EXPECT_TRUE(loading().IsShow);
  EXPECT_TRUE(finishedIn.empty());
  // 1.5 + 1.49 = 2.99 seconds, just short of the full bar; the next 0.2 carries it over.
  world().advance(1.49);
  EXPECT_EQ(world().activeScene().name, "map1");
  world().advance(0.2);
  EXPECT_EQ(world().activeScene().name, "UI2");
  // A single entry naming map1 proves both that the action ran once and that it ran before the
  // switch.
  EXPECT_EQ(finishedIn, (std::vector<std::string>{"map1"}));
}

TEST_F(LoadingPanelTest, AStoppedClockHoldsTheBarAndTheScene) {
  world().scenes().setAsyncLoadTime(0.5);
  ASSERT_TRUE(loading().Load("UI2"));
  world().advance(1);
  engine::Time::setTimeScale(0);
  world().advance(10);
  EXPECT_EQ(world().activeScene().name, "map1");
  EXPECT_LT(m_bar->value(), 0.5f);
  engine::Time::setTimeScale(1);
  // The stopped ten seconds count for nothing: 1 + 2.2 = 3.2 running seconds fill the bar.
  world().advance(2.2);
  EXPECT_EQ(world().activeScene().name, "UI2");
}

TEST_F(LoadingPanelTest, ASecondLoadWhileOneRunsAndAnUnknownSceneAreRefused) {
  ASSERT_TRUE(loading().Load("UI2"));
  EXPECT_FALSE(loading().Load("map1"));
  world().advance(3.2);
  EXPECT_EQ(world().activeScene().name, "UI2");
  // Long enough for a second full bar, so a load that had been queued instead of refused would
  // show up here.
  world().advance(3.2);
  EXPECT_EQ(world().activeScene().name, "UI2") << "the refused load never came";

  m_root = screen("LoadingPanel");
  logs.clear();
  EXPECT_FALSE(m_root->get<LoadingPanel>()->Load("map9"));
  EXPECT_TRUE(logs.contains(engine::log::Level::Error, "map9"));
  EXPECT_FALSE(m_root->get<LoadingPanel>()->IsShow);
}

TEST_F(LoadingPanelTest, AValueSetInTheSceneOverridesTheThreeSeconds) {
  world().scenes().setAsyncLoadTime(0.1);
  // Has to be set before Load. With the engine ready after 0.1 seconds, the bar's one second is
  // what gets measured.
  loading().loadingTime = 1;
  ASSERT_TRUE(loading().Load("UI2"));
  double took = secondsUntilScene("UI2");
  EXPECT_GE(took, 1.0);
  EXPECT_LE(took, 1.1);
}

} // namespace
