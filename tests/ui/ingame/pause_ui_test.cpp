/*
 * Works the pause dialog through its own controls and checks the game's time, the tuned values,
 * the automatic fire switch and the way out to the menu. The tests call ShowQPause first and then
 * click buttons or move sliders found by name under PauseObj. A slider changes the value in GameR
 * at once, but only Resume writes it to the store.
 */
#include "ui/ingame/pause_ui.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/scene/load_op.h"
#include "engine/scene/time.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "game/state/game_r.h"
#include "services/game_imp.h"
#include "tests/ui/ingame/result_fixture.h"
#include "ui/ingame/fire_btn_click.h"

namespace {

using result_testing::ResultTest;

class PauseUITest : public ResultTest {
protected:
  void SetUp() override {
    ResultTest::SetUp();
    m_pause = screen("PauseUI");
    m_dialog = at(m_pause, "QPause");
    // Set after the screen is loaded, so each test pauses a running game.
    GameR::gameState = GameState::GAMEPLAY;
  }

  engine::Slider* slider(const char* name) {
    return at(m_dialog, std::string("PauseObj/") + name)->get<engine::Slider>();
  }
  std::string label(const char* name) {
    return text(at(m_dialog, std::string("PauseObj/") + name));
  }
  PauseUI& pause() { return *m_pause->get<PauseUI>(); }
  engine::GameObject* button(const char* name) {
    return at(m_dialog, std::string("PauseObj/") + name);
  }

  engine::GameObject* m_pause = nullptr;
  engine::GameObject* m_dialog = nullptr;
};

TEST_F(PauseUITest, OpeningStopsTheGamesTimeAndResumeStartsItAgain) {
  EXPECT_FALSE(m_dialog->activeSelf()) << "hidden until opened";
  float before = engine::Time::time();
  pause().ShowQPause();
  EXPECT_EQ(GameR::gameState, GameState::PAUSE);
  EXPECT_TRUE(m_dialog->activeSelf());
  EXPECT_FALSE(at(m_dialog, "PauseUi")->activeSelf());
  EXPECT_TRUE(at(m_dialog, "PauseObj")->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  // The world still steps these five seconds; only the scaled time is frozen.
  world().advance(5);
  EXPECT_FLOAT_EQ(engine::Time::time(), before) << "the game's time stands still";

  click(button("Resume"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(m_dialog->activeSelf());
  EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
  world().advance(1);
  // Slightly less than the full second, to leave room for how the time is split into frames.
  EXPECT_GT(engine::Time::time(), before + 0.9f);
}

TEST_F(PauseUITest, SlidersMapTheTunedValuesBothWaysAndOnlyResumeStoresThem) {
  GameR::sensitivityValue = 0.65f;
  GameR::smoothSpeed = 1.2f;
  // The default of -1 lies outside the sliders' range, so a value that was never stored cannot be
  // taken for a real setting.
  float storedBefore = store().getFloat(GameR::sensitivityKey, -1);
  pause().ShowQPause();
  // Both sliders map position p to 0.02 + 2p, so 0.65 sits at 0.315 and 1.2 at 0.59. The ends give
  // 0.02 and 2.02.
  EXPECT_NEAR(slider("Sensitivity")->value(), 0.315f, 1e-6);
  EXPECT_EQ(label("SensitivityValue"), "0.65");
  EXPECT_FLOAT_EQ(GameR::sensitivityValue, 0.65f) << "placing the slider changes nothing";
  EXPECT_NEAR(slider("SmoothSpeed")->value(), 0.59f, 1e-6);
  EXPECT_EQ(label("SmoothSpeedLabel"), "1.2");

  struct Case {
    float position;
    float value;
    const char* text;
  };
  for (auto [position, value, shown] : {Case{0, 0.02f, "0.02"}, Case{1, 2.02f, "2.02"}}) {
    slider("Sensitivity")->setValue(position);
    EXPECT_FLOAT_EQ(GameR::sensitivityValue, value);
    EXPECT_EQ(label("SensitivityValue"), shown);
    slider("SmoothSpeed")->setValue(position);
    EXPECT_FLOAT_EQ(GameR::smoothSpeed, value);
    EXPECT_EQ(label("SmoothSpeedLabel"), shown);
  }
  EXPECT_FLOAT_EQ(store().getFloat(GameR::sensitivityKey, -1), storedBefore)
      << "a change is not stored by itself";

  click(button("Resume"));
  // The loop above ended at position 1, so 2.02 is the value Resume has to store.
  EXPECT_FLOAT_EQ(store().getFloat(GameR::sensitivityKey), 2.02f);
  EXPECT_FLOAT_EQ(store().getFloat(GameR::smoothSpeedKey), 2.02f);
}

TEST_F(PauseUITest, AutoFirePressedTwiceLeavesTheSwitchAsItWas) {
  pause().ShowQPause();
  // The starting state is read, not assumed, so the test holds whichever way the switch was left.
  bool start = GameR::IsAutoFire();
  engine::GameObject* mark = at(button("AutoFire"), "Check");
  EXPECT_EQ(mark->activeSelf(), start);
  click(button("AutoFire"));
  EXPECT_EQ(GameR::IsAutoFire(), !start);
  // FireBtnClick has its own flag, which must change together with the setting and the check mark.
  EXPECT_EQ(FireBtnClick::IsAutoFire, !start);
  EXPECT_EQ(mark->activeSelf(), !start);
  click(button("AutoFire"));
  EXPECT_EQ(GameR::IsAutoFire(), start);
  EXPECT_EQ(FireBtnClick::IsAutoFire, start);
  EXPECT_EQ(mark->activeSelf(), start);
}

TEST_F(PauseUITest, ExitLoadsTheMenuBehindTheBarWithTimeRunningAndStoresNothing) {
  GameR::sensitivityValue = 0.65f;
  float storedBefore = store().getFloat(GameR::sensitivityKey, -1);
  pause().ShowQPause();
  slider("Sensitivity")->setValue(1);
  click(button("Exit"));
  // The dialog had stopped time, so leaving must start it again before the menu scene takes over.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(GameR::gameState, GameState::PROGRESS);
  engine::GameObject* bar = at(m_dialog, "Slider");
  EXPECT_TRUE(bar->activeSelf());
  ASSERT_NE(GameR::async, nullptr);
  EXPECT_FALSE(GameR::async->allowActivation()) << "held until the bar is full";

  // Clicks while the menu loads are ignored.
  click(button("Resume"));
  // Resume would otherwise return to GAMEPLAY while the scene is already being replaced.
  EXPECT_EQ(GameR::gameState, GameState::PROGRESS);
  EXPECT_TRUE(m_dialog->activeSelf());

  world().advance(2);
  EXPECT_EQ(world().activeScene().name, "UI2");
  // The moved slider keeps its effect in memory, but leaving this way does not write it to the
  // store.
  EXPECT_FLOAT_EQ(GameR::sensitivityValue, 2.02f) << "acts until the app ends";
  EXPECT_FLOAT_EQ(store().getFloat(GameR::sensitivityKey, -1), storedBefore);
}

TEST_F(PauseUITest, FreeCoinsAskForTheDefaultReward) {
  pause().ShowQPause();
  // Any value other than -1 will do here; it shows that the click really writes the request.
  GameImp::fr = 11;
  click(button("GetFreeCoins"));
  EXPECT_EQ(GameImp::fr, -1);
}

} // namespace
