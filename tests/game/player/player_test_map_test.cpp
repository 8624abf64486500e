#include <string>

#include <gtest/gtest.h>

#include "engine/input/input_script.h"
#include "engine/input/script_runner.h"
#include "engine/scene/messages.h"
#include "tests/game/player/player_rig_fixture.h"

namespace {

using player_testing::PlayerRigTest;

class PlayerTestMapTest : public PlayerRigTest {
protected:
  void SetUp() override {
    PlayerRigTest::SetUp();
    buildMap();
  }
  void run(const std::string& text) {
    std::string error;
    auto script = engine::InputScript::parse(text, &error);
    ASSERT_TRUE(script) << error;
    engine::ScriptRunner runner;
    EXPECT_TRUE(runner.run(*script)) << runner.error();
  }
};

// A scripted round on the test map as a thumb plays it: walk to the box, hop onto it, turn by
// a drag on the right of the screen, then take opponents' hits until the mission is lost.
TEST_F(PlayerTestMapTest, TheScriptWalksJumpsOntoTheBoxTurnsAndDies) {
  ASSERT_EQ(GameR::gameState, GameState::GAMEPLAY);
  ASSERT_NEAR(feet(), 0.0f, 0.05f);

  // Full forward on the stick until the player stands against the box (front face at z 6.5).
  run("touch 1 down 150 120\n"
      "touch 1 move 150 220\n"
      "wait 5.5\n");
  glm::vec3 p = playerObject()->transform().position();
  EXPECT_GT(p.z, 5.5f);
  EXPECT_LT(p.z, 6.5f);
  EXPECT_NEAR(feet(), 0.0f, 0.05f) << "the box stops the walk";

  // Keep pushing and jump: the player lands on the box's top at 0.6.
  run("click Jump\n"
      "wait 1.5\n"
      "touch 1 up\n"
      "wait 0.5\n");
  EXPECT_TRUE(walker()->grounded);
  EXPECT_NEAR(feet(), 0.6f, 0.06f);
  p = playerObject()->transform().position();
  EXPECT_GT(p.z, 6.5f);
  EXPECT_LT(p.z, 9.5f);

  // A drag to the right on the look side turns the view and the body to the right.
  run("touch 2 down 500 240\n"
      "drag 2 to 700 240 over 0.5\n"
      "touch 2 up\n"
      "wait 1\n");
  EXPECT_GT(look()->rotationX, 5.0f);
  float yaw = playerObject()->transform().eulerAngles().y;
  EXPECT_GT(yaw, 5.0f);
  EXPECT_LT(yaw, 90.0f);

  // Opponents' hits until health runs out.
  int hits = 0;
  while (record().blood > 0 && hits < 20) {
    engine::send(*playerObject(), "ApplyDamage", 30.0f);
    ++hits;
    run("wait 0.2\n");
  }
  EXPECT_EQ(hits, 4);
  EXPECT_EQ(record().blood, 0);
  EXPECT_TRUE(GameR::gameManager->bGameOver);
  EXPECT_FALSE(GameR::gameManager->bWin);
}

} // namespace
