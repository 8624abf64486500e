/*
 * Checks the crosshair, four bars that spread while the player fires or walks and close again
 * afterwards. The fixture builds a canvas with an ArmR and its bars and steps one frame, so that
 * the first update has set the sizes and the static spread. The movement tests then call UpdateArm
 * directly, which advances the bars by one 60 Hz frame per call without stepping the world. The
 * fire flag, the spread and the player are static state shared with the rest of the game.
 */
#include "ui/ingame/arm_r.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/player/player_r_manager.h"
#include "ui/ingame/fire_btn_click.h"

namespace {

class ArmRTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::World::get().resetForTest();
    // The expected distances and the pulse count below are worked out for frames of 1/60 s.
    engine::World::get().setFrameStep(1.0 / 60.0);
    // The player has to exist before the arm's first update, and the walking test writes its
    // speed.
    PlayerRManager::player = std::make_unique<PlayerR>();
    auto& world = engine::World::get();
    auto* canvasObject = world.createObject("Canvas");
    canvasObject->add<engine::RectTransform>();
    m_canvas = canvasObject->add<engine::Canvas>();
    auto* arm = world.createObject("Arm");
    arm->setParent(canvasObject, false);
    arm->add<engine::RectTransform>();
    m_arm = arm->add<ArmR>();
    for (int i = 0; i < 4; ++i) {
      auto* bar = world.createObject("Bar" + std::to_string(i));
      bar->setParent(arm, false);
      auto* rect = bar->add<engine::RectTransform>();
      // Bars 0 and 1 lie flat and move on y, bars 2 and 3 stand upright and move on x. The 0.5
      // sides become 1 in the first update.
      rect->sizeDelta = i < 2 ? glm::vec2(2, 0.5f) : glm::vec2(0.5f, 2); // normalised to >= 1
      m_arm->arms.push_back(bar->add<engine::UiImage>());
    }
    world.stepFrames(1);
  }
  void TearDown() override {
    // The static pointer owns the player, so it is released here and does not reach the next test.
    PlayerRManager::player.reset();
    engine::World::get().resetForTest();
  }
  // The coordinate along which a bar moves away from the centre; bars 1 and 2 go to the negative
  // side.
  float axis(int bar) const {
    glm::vec3 p = m_arm->arms[bar]->rectTransform()->localPosition();
    return bar < 2 ? p.y : p.x;
  }

  engine::Canvas* m_canvas = nullptr;
  ArmR* m_arm = nullptr;
};

TEST_F(ArmRTest, FirstUpdateSetsTheSpreadSightPointCanvasAndBarSizes) {
  EXPECT_EQ(ArmR::Arm.get(), m_arm);
  EXPECT_EQ(ArmR::Instacne.get(), m_arm->gameObject());
  EXPECT_EQ(ArmR::lSize, 30.0f);
  // The sight point is the middle of an 800x480 screen.
  EXPECT_EQ(m_arm->armSightVec3, glm::vec3(400, 240, 0));
  EXPECT_EQ(m_arm->canvas.get(), m_canvas);
  EXPECT_EQ(m_arm->arms[0]->rectTransform()->sizeDelta, glm::vec2(2, 1));
  EXPECT_EQ(m_arm->arms[2]->rectTransform()->sizeDelta, glm::vec2(1, 2));
}

TEST_F(ArmRTest, HeldFirePulsesEveryEightyMillisecondsAndReleaseCloses) {
  // The first update sets the spread to 30, so a test that wants another value writes it after
  // SetUp.
  ArmR::lSize = 32;
  FireBtnClick::bPressedFireBtn = true;
  const float dt = 1.0f / 60.0f;
  // The bars may already have moved in the fixture's frame, so their start is read and not taken
  // as 0.
  const float top = axis(0), left = axis(2);
  m_arm->UpdateArm(); // a pulse: a third of the way out
  // One frame covers dt * 20 = 20 / 60 of the remaining way to the target.
  EXPECT_NEAR(axis(0), top + (32 - top) * dt * 20, 1e-3f);
  EXPECT_NEAR(axis(2), left + (-32 - left) * dt * 20, 1e-3f);
  EXPECT_NEAR(m_arm->fireTime, 0.08f, 1e-6f);
  int pulses = 1;
  for (int frame = 1; frame < 60; ++frame) {
    float before = m_arm->fireTime;
    m_arm->UpdateArm();
    // A timer already spent before the call means that this call pulsed. From 0.08 s, five frames
    // of 1/60 s take off 0.083 s, so the sixth call pulses again: calls 0, 6, up to 54 make ten
    // pulses.
    if (before <= 0) ++pulses;
  }
  // A pulse, then shrinking frames until the countdown is spent: one every 6 frames here.
  EXPECT_EQ(pulses, 10);
  FireBtnClick::bPressedFireBtn = false;
  for (int frame = 0; frame < 300; ++frame) m_arm->UpdateArm();
  for (int bar = 0; bar < 4; ++bar) EXPECT_NEAR(axis(bar), 0, 1e-3f) << bar;
}

TEST_F(ArmRTest, WalkingSpreadsEveryBarToItsTarget) {
  // The walking speed comes from the character-controller rig; here it is written directly.
  ArmR::lSize = 32;
  // The spread is added outwards from these per-bar offsets: 5 + 32 = 37, -5 - 32 = -37, -6 - 32 =
  // -38 and 6 + 32 = 38.
  m_arm->preArmsPos = {5, -5, -6, 6};
  PlayerRManager::player->moveSpeed = 3;
  for (int frame = 0; frame < 120; ++frame) m_arm->UpdateArm();
  EXPECT_NEAR(axis(0), 37, 1e-3f);
  EXPECT_NEAR(axis(1), -37, 1e-3f);
  EXPECT_NEAR(axis(2), -38, 1e-3f);
  EXPECT_NEAR(axis(3), 38, 1e-3f);
}

TEST_F(ArmRTest, ColourChangesOnceAndThePauseSwitchesTheCanvas) {
  m_arm->arms[0]->setColor({0.5f, 0.5f, 0.5f, 1});
  m_arm->SetNormalColor(); // not red: nothing to undo
  EXPECT_EQ(m_arm->arms[0]->getColor(), glm::vec4(0.5f, 0.5f, 0.5f, 1));
  m_arm->SetAimedColor();
  for (auto& bar : m_arm->arms) EXPECT_EQ(bar->getColor(), glm::vec4(1, 0, 0, 1));
  // Painting one bar green shows whether the second call writes colours: the arm remembers that it
  // is already red and leaves the bar alone.
  m_arm->arms[1]->setColor({0, 1, 0, 1});
  m_arm->SetAimedColor(); // already red
  EXPECT_EQ(m_arm->arms[1]->getColor(), glm::vec4(0, 1, 0, 1));
  m_arm->SetNormalColor();
  for (auto& bar : m_arm->arms) EXPECT_EQ(bar->getColor(), glm::vec4(1, 1, 1, 1));

  // A time scale of 0 is the pause; the arm's update still runs in that frame and hides the
  // canvas.
  engine::World::get().clock().setTimeScale(0);
  engine::World::get().stepFrames(1);
  EXPECT_FALSE(m_canvas->enabled());
  engine::World::get().clock().setTimeScale(1);
  engine::World::get().stepFrames(1);
  EXPECT_TRUE(m_canvas->enabled());
}

} // namespace
