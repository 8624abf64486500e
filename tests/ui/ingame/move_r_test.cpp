/*
 * Drives the movement stick with simulated touches and checks the touch area, the output vector,
 * the four direction tests and the cases where a finger is ignored. The fixture builds a small
 * scene by hand, and the tests send touches through engine::Input, step frames and then read the
 * Joystick and the static direction tests of MoveR. Screen size, game state and the slider flag
 * are global, so they are set again for each scene before the first frame runs.
 */
#include "ui/ingame/move_r.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/state/game_r.h"
#include "tests/engine/scene/world_fixture.h"
#include "ui/ingame/adjust_gui.h"
#include "ui/ingame/camera_slider_click.h"
#include "ui/ingame/joystick.h"

namespace {

class MoveRTest : public ::testing::Test {
protected:
  void SetUp() override { fresh(800, 480); }
  void TearDown() override {
    engine::Screen::reset();
    engine::World::get().resetForTest();
  }

  // A map scene's stick on a screen of that size, in play.
  void fresh(int w, int h, bool moveMap = true) {
    // Tests that need another screen size or map kind call this a second time, so it starts from
    // an emptied world. Pointers taken before the call belong to the old scene; the members are
    // assigned anew below.
    engine::World::get().resetForTest();
    engine::World::get().setFrameStep(1.0 / 60.0);
    engine::Screen::setSize(w, h);
    auto& world = engine::World::get();
    world.createObject("Adjust")->add<AdjustGui>();
    auto* canvasObject = world.createObject("Canvas");
    canvasObject->add<engine::RectTransform>();
    canvasObject->add<engine::Canvas>();
    auto* bg = world.createObject("StickBg");
    bg->setParent(canvasObject, false);
    bg->add<engine::RectTransform>();
    m_bg = bg->add<engine::UiImage>();
    auto* knob = world.createObject("Stick");
    knob->setParent(canvasObject, false);
    knob->add<engine::RectTransform>();
    m_knob = knob->add<engine::UiImage>();
    m_stick = knob->add<Joystick>();
    auto* games = world.createObject("Games");
    games->setTag("Games");
    // The object stays inactive until the stick, both images and bMoveMap are set, so MoveR never
    // becomes active half wired.
    games->setActive(false);
    m_move = games->add<MoveR>();
    m_move->leftJoystick = m_stick;
    m_move->joyStickBg = m_bg;
    m_move->joyStick = m_knob;
    m_move->bMoveMap = moveMap;
    games->setActive(true);
    // Static state outlives the world: the slider test ends in PAUSE, which would make the next
    // scene's stick refuse touches.
    GameR::gameState = GameState::GAMEPLAY;
    CameraSliderClick::bClickCameraSlider = false;
    world.stepFrames(1);
  }

  void frames(int n = 1) { engine::World::get().stepFrames(n); }
  engine::Input& input() { return engine::Input::get(); }

  // The world owns these objects; they are valid only until the next fresh or TearDown.
  Joystick* m_stick = nullptr;
  MoveR* m_move = nullptr;
  engine::UiImage* m_bg = nullptr;
  engine::UiImage* m_knob = nullptr;
};

TEST_F(MoveRTest, AreaRadiusOutputAndDeadZoneAtTwoScreens) {
  struct Case {
    int w, h;
    float area, top, radius;
  };
  // The area is 0.35 of the width and 0.625 of the height, so 800x480 gives 280 by 300. The radius
  // is 80 px at a height of 720 and scales with height, about 53.3 px at 480.
  for (const Case& c :
       {Case{800, 480, 280, 300, 480 * 80 / 720.0f}, Case{1280, 720, 448, 450, 80}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    fresh(c.w, c.h);
    EXPECT_FLOAT_EQ(m_move->xLeftJoyStick, c.area);
    EXPECT_FLOAT_EQ(m_move->yBtn, c.top);
    EXPECT_FLOAT_EQ(m_stick->m_Size, c.radius);
    EXPECT_TRUE(m_bg->enabled());

    // A touch exactly on both bounds takes the stick and puts the base under it.
    int f = input().freeFingerId();
    input().touchBegin(f, c.area, c.top);
    frames(2);
    EXPECT_EQ(m_stick->touchID, f);
    EXPECT_EQ(m_stick->basePixel(), glm::vec2(c.area, c.top));
    EXPECT_EQ(m_stick->position, glm::vec2(0.0f));

    struct Drag {
      float dx, dy;
      glm::vec2 expected;
      bool forward, back, left, right;
    };
    // Output is the finger's offset in pixels times 0.006, so the rim lies at 0.32 for a height of
    // 480 and at 0.48 for 720. One pixel gives 0.006 and moves nothing, two give 0.012 and count.
    const float rim = c.radius * 0.006f;
    const Drag drags[] = {
        {1, 0, {0.006f, 0}, false, false, false, false},  // inside the dead zone
        {2, 0, {0.012f, 0}, false, false, false, true},   // just past it
        {0, -1000, {0, -rim}, false, true, false, false}, // pulled back onto the rim
        {-300, 0, {-rim, 0}, false, false, true, false},
        {-3, 3, {-0.018f, 0.018f}, true, false, false, false}, // equal parts: forward
    };
    for (const Drag& d : drags) {
      SCOPED_TRACE(std::to_string(d.dx) + "," + std::to_string(d.dy));
      // Offsets are measured from the fixed base point, not from the row before, so one touch
      // serves all rows.
      input().touchMove(f, c.area + d.dx, c.top + d.dy);
      frames(2);
      EXPECT_NEAR(m_stick->position.x, d.expected.x, 1e-4f);
      EXPECT_NEAR(m_stick->position.y, d.expected.y, 1e-4f);
      EXPECT_EQ(MoveR::bForward(), d.forward);
      EXPECT_EQ(MoveR::bBack(), d.back);
      EXPECT_EQ(MoveR::bLeft(), d.left);
      EXPECT_EQ(MoveR::bRight(), d.right);
    }
    input().touchEnd(f, c.area - 10, c.top - 10);
    frames(2);
    EXPECT_EQ(m_stick->touchID, -1);
    EXPECT_EQ(m_stick->position, glm::vec2(0.0f));
    EXPECT_FALSE(m_bg->enabled()) << "hidden when the finger lifts in the area";

    // Just outside either bound the stick stays free.
    for (glm::vec2 outside : {glm::vec2(c.area + 1, 10), glm::vec2(10, c.top + 1)}) {
      // Each point breaks one bound only and is well inside the other, so both limits are tested
      // separately.
      int g = input().freeFingerId();
      input().touchBegin(g, outside.x, outside.y);
      frames(2);
      EXPECT_EQ(m_stick->touchID, -1);
      input().touchEnd(g);
      frames(2);
    }
  }
}

// Sets the output directly and checks how it becomes a direction. The larger part wins and a tie
// goes to the vertical one: (0.3, 0.3) is forward, (-0.3, 0.29) is left. The threshold includes
// 0.01, so -0.01 is back and -0.009 is nothing.
TEST_F(MoveRTest, DirectionTestsOnTheOutput) {
  struct Case {
    glm::vec2 p;
    bool forward, back, left, right;
  };
  const Case cases[] = {
      {{0.3f, 0.3f}, true, false, false, false},   {{-0.3f, 0.29f}, false, false, true, false},
      {{0.0f, -0.01f}, false, true, false, false}, {{0.0f, -0.009f}, false, false, false, false},
      {{0.2f, -0.1f}, false, false, false, true},  {{0, 0}, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
    // No frame runs between this write and the checks, so the stick has no chance to replace the
    // value.
    m_stick->position = c.p;
    EXPECT_EQ(MoveR::bForward(), c.forward);
    EXPECT_EQ(MoveR::bBack(), c.back);
    EXPECT_EQ(MoveR::bLeft(), c.left);
    EXPECT_EQ(MoveR::bRight(), c.right);
  }
  // The direction tests are static and must answer false once the MoveR behind them is gone.
  engine::World::get().destroy(m_move->gameObject());
  frames(1);
  EXPECT_FALSE(MoveR::bForward()) << "no stick outside a map scene";
}

TEST_F(MoveRTest, AFingerSlidingOutKeepsTheStickAndASecondFingerTapReleasesIt) {
  int first = input().freeFingerId();
  input().touchBegin(first, 100, 100);
  frames(2);
  // The finger is 500 px from its base, past the 280 px area. The output is held at the rim, 0.32,
  // which is why the check below uses 0.3.
  input().touchMove(first, 600, 100); // far out of the area
  frames(2);
  EXPECT_EQ(m_stick->touchID, first);
  EXPECT_GT(m_stick->position.x, 0.3f);

  int second = input().freeFingerId();
  input().touchBegin(second, 50, 50);
  frames(1);
  EXPECT_EQ(m_stick->touchID, first) << "a held stick is not taken by another finger";
  // The first finger is still down here; lifting the second inside the area is enough to free the
  // stick.
  input().touchEnd(second);
  frames(2);
  EXPECT_EQ(m_stick->touchID, -1);
  EXPECT_EQ(m_stick->position, glm::vec2(0.0f));
  input().touchMove(first, 620, 110);
  frames(2);
  EXPECT_EQ(m_stick->touchID, -1) << "the first finger needs a new touch";
}

TEST_F(MoveRTest, TheHeldZoomSliderAndOtherStatesLeaveTheStickAlone) {
  CameraSliderClick::bClickCameraSlider = true;
  int f = input().freeFingerId();
  input().touchBegin(f, 100, 100);
  frames(2);
  EXPECT_EQ(m_stick->touchID, -1);
  // The touch is lifted and the flag cleared first, so that only the PAUSE state can explain the
  // second refusal.
  input().touchEnd(f);
  frames(2);
  CameraSliderClick::bClickCameraSlider = false;

  GameR::gameState = GameState::PAUSE;
  f = input().freeFingerId();
  input().touchBegin(f, 100, 100);
  frames(2);
  EXPECT_EQ(m_stick->touchID, -1);
}

TEST_F(MoveRTest, AMapWithoutMovementNarrowsTheAreaAndHidesTheStick) {
  fresh(1280, 720, false);
  // The area shrinks to 104 px on this screen, where a map with movement has 448.
  EXPECT_FLOAT_EQ(m_move->xLeftJoyStick, 65 * 1.6f);
  EXPECT_FALSE(m_bg->enabled());
  int f = input().freeFingerId();
  input().touchBegin(f, 50, 50);
  frames(1);
  // 40 px up gives an output of 0.24, well past the 0.01 threshold.
  input().touchMove(f, 50, 90);
  frames(2);
  EXPECT_EQ(m_stick->touchID, f) << "the hidden stick still takes the finger";
  EXPECT_TRUE(MoveR::bForward());
  EXPECT_FALSE(m_knob->enabled());
}

} // namespace
