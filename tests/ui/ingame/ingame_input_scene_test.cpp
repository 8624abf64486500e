/*
 * Builds the authored in-game input scene at a chosen screen size, plays scripted touches through
 * the engine's input and reads the outcome from the stick, the static move and fire flags and the
 * HUD. A test calls build first, which starts the runtime and waits out the HUD's reveal, and then
 * run for each script. Touches stay down from one run to the next, so a later script can move or
 * lift a finger that an earlier one put down.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/content/scene_builder.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/script_runner.h"
#include "engine/platform/screen.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/world.h"
#include "game/state/game_r.h"
#include "tests/engine/scene/world_fixture.h"
#include "ui/ingame/fire_btn_click.h"
#include "ui/ingame/joystick.h"
#include "ui/ingame/move_r.h"
#include "ui/ingame/play_ui.h"

namespace {

// The authored in-game input scene, played by a script of touches as a player would: one
// thumb on the stick, the other on the fire button.
class InGameInputSceneTest : public ::testing::Test {
protected:
  void build(int width, int height) {
    engine::Screen::setSize(width, height);
    ASSERT_TRUE(engine::startRuntime({}));
    engine::World::get().setFrameStep(1.0 / 60.0);
    engine::Screen::setSize(width, height);
    engine::testing::LogCapture log;
    auto scene = engine::World::get().content()->scene("ingame_input_test");
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->errors.empty()) << scene->errors.front();
    // The list holds pointers into the scene's own roots, so the scene must stay alive and
    // unchanged until the build returns.
    std::vector<const engine::ObjectDesc*> roots;
    for (auto& r : scene->roots) roots.push_back(&r);
    auto built = engine::SceneBuilder::build(*scene, roots, nullptr);
    ASSERT_TRUE(built.errors.empty()) << built.errors.front();
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    engine::World::get().advance(0.6); // the HUD's reveal
  }
  void TearDown() override {
    engine::Screen::reset();
    engine::World::get().resetForTest();
  }
  // A parse error or a failed step is recorded with its message and turned into false, so a
  // caller's ASSERT_TRUE stops the test there.
  bool run(const std::string& text) {
    std::string error;
    auto script = engine::InputScript::parse(text, &error);
    EXPECT_TRUE(script) << error;
    if (!script) return false;
    engine::ScriptRunner runner;
    bool ok = runner.run(*script);
    EXPECT_TRUE(ok) << runner.error();
    return ok;
  }
};

TEST_F(InGameInputSceneTest, AScriptedThumbOnTheStickAndTheFireButtonMovesAndFires) {
  struct Case {
    int w, h;
    float radius;
  };
  // The rim is 80 pixels on a screen 720 high and scales with the height alone: at 480 it is 480 *
  // 80 / 720, about 53.3.
  for (const Case& c : {Case{800, 480, 480 * 80 / 720.0f}, Case{1280, 720, 80}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    build(c.w, c.h);
    ASSERT_EQ(GameR::gameState, GameState::GAMEPLAY);
    MoveR* move = MoveR::sceneMove();
    ASSERT_NE(move, nullptr);
    Joystick* stick = move->leftJoystick.get();
    ASSERT_NE(stick, nullptr);
    auto fire = engine::Input::findClickable("FireBtn");
    ASSERT_TRUE(fire);
    glm::vec2 firePoint(fire->rect.x + fire->rect.z * 0.5f, fire->rect.y + fire->rect.w * 0.5f);
    // The reference layout stretches with the screen: the button's centre scales with it.
    EXPECT_NEAR(firePoint.x, 700.0f * c.w / 800.0f, 0.5f);
    // Each axis scales by itself: at 1280x720 the centre is expected near (1120, 135).
    EXPECT_NEAR(firePoint.y, 90.0f * c.h / 480.0f, 0.5f);

    const std::string down = "touch 1 down 150 120\ntouch 2 down " + std::to_string(firePoint.x) +
                             " " + std::to_string(firePoint.y) +
                             "\nwait 0.1\ntouch 1 move 150 150\nwait 0.1\n";
    ASSERT_TRUE(run(down));
    EXPECT_EQ(stick->basePixel(), glm::vec2(150, 120));
    EXPECT_NEAR(stick->position.x, 0.0f, 1e-5f);
    // The base sits where the thumb landed, at (150, 120). Moving 30 pixels up stays inside both
    // rims, so the offset is kept whole: 30 * 0.006 = 0.18.
    EXPECT_NEAR(stick->position.y, 30 * 0.006f, 1e-5f);
    EXPECT_TRUE(MoveR::bForward());
    EXPECT_FALSE(MoveR::bLeft() || MoveR::bRight() || MoveR::bBack());
    EXPECT_TRUE(FireBtnClick::bPressedFireBtn);

    // Pushed past the rim to the lower right: pulled back onto it, answering right.
    ASSERT_TRUE(run("touch 1 move 450 90\nwait 0.1\n"));
    // From the base to (450, 90) is (300, -30), about 301 pixels long and past either rim. Only
    // the direction survives, so at 800x480 x comes to about 0.995 * 53.3 * 0.006 = 0.318.
    glm::vec2 dir = glm::normalize(glm::vec2(300, -30));
    EXPECT_NEAR(stick->position.x, dir.x * c.radius * 0.006f, 1e-4f);
    EXPECT_NEAR(stick->position.y, dir.y * c.radius * 0.006f, 1e-4f);
    EXPECT_TRUE(MoveR::bRight());
    EXPECT_TRUE(FireBtnClick::bPressedFireBtn) << "still held";

    ASSERT_TRUE(run("touch 2 up\ntouch 1 up\nwait 0.1\n"));
    EXPECT_FALSE(FireBtnClick::bPressedFireBtn);
    EXPECT_EQ(stick->position, glm::vec2(0.0f));
    EXPECT_FALSE(MoveR::bRight());
    // Called by hand so the next size starts from a reset world; gtest calls it once more after
    // the test.
    TearDown();
  }
}

TEST_F(InGameInputSceneTest, TheJumpButtonReachesTheHudThroughTheRouter) {
  build(800, 480);
  ASSERT_TRUE(run("click Jump\nwait 0.05\n"));
  ASSERT_NE(PlayUI::playUIScript.get(), nullptr);
  EXPECT_TRUE(PlayUI::playUIScript->bJump);
}

} // namespace
