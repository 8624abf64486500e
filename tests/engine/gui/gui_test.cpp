/*
 * Checks the immediate-mode gui, where a component issues its buttons and labels anew in
 * onDrawPass and gui::button reports a click by its return value. The tests feed touches through
 * Input, step the world and read what the panel recorded or what the draw list holds. Touches
 * count y from the bottom of the screen and gui rectangles from the top, so the 800 x 480 size set
 * by the fixture enters into each hit.
 */
#include "engine/gui/gui.h"

#include <gtest/gtest.h>

#include "engine/gui/gui_system.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/widgets/button.h"
#include "engine/widgets/widget.h"
#include "engine/widgets/widget_root.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

// Draws one button and one label per pass, recording the clicks it sees.
class GuiPanel : public Component {
public:
  gui::Rect rect{20, 10, 100, 50};
  std::vector<int64_t> clickedFrames;
  void onDrawPass() override {
    if (gui::button(rect, "Open")) clickedFrames.push_back(World::get().clock().frameCount());
    // Covers the whole screen, button included, yet the button must still get its clicks.
    gui::label({0, 0, 800, 480}, "log line\r\n");
  }
};

class GuiTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Set after the base fixture is up and reset before it goes down in TearDown.
    Screen::setSize(800, 480);
  }
  void TearDown() override {
    Screen::reset();
    WorldTest::TearDown();
  }
  Input& input() { return Input::get(); }
};

TEST_F(GuiTest, ButtonSeesATapReleasedInsideItsTopLeftRectangle) {
  auto* panel = world().createObject("Wall")->add<GuiPanel>();
  struct Case {
    glm::vec2 touch; // bottom-left origin
    bool clicked;
  };
  // The rectangle spans x 20..120 and, from the top, y 10..60: bottom-left y 420..470.
  for (auto [touch, clicked] : {Case{{70, 440}, true}, Case{{70, 40}, false}, Case{{20, 470}, true},
                                Case{{130, 440}, false}}) {
    // The panel lives through all cases, so clicks of the previous one must go first.
    panel->clickedFrames.clear();
    input().touchBegin(0, touch.x, touch.y);
    world().stepFrames(1);
    EXPECT_TRUE(panel->clickedFrames.empty()) << "a press alone is no click";
    input().touchEnd(0);
    world().stepFrames(1);
    int64_t releaseFrame = world().clock().frameCount();
    // One more frame shows that the click is reported once and not repeated.
    world().stepFrames(1);
    if (clicked)
      EXPECT_EQ(panel->clickedFrames, (std::vector<int64_t>{releaseFrame}))
          << touch.x << "," << touch.y;
    else
      EXPECT_TRUE(panel->clickedFrames.empty()) << touch.x << "," << touch.y;
  }
}

TEST_F(GuiTest, ButtonSeesReleasesEvenWhenAWidgetTookTheTouch) {
  auto* panel = world().createObject("Wall")->add<GuiPanel>();
  GameObject* root = world().createObject("UI");
  root->add<WidgetRoot>();
  GameObject* b = world().createObject("Under");
  b->setParent(root, false);
  // Measured from the screen centre: 400 - 330 = 70 and 240 + 205 = 445, the point tapped below.
  b->transform().setLocalPosition({-330, 205, 0}); // centred on the gui button
  b->add<Widget>();
  b->add<Button>();
  input().tap(70, 445);
  world().stepFrames(2);
  EXPECT_EQ(panel->clickedFrames.size(), 1u);
}

TEST_F(GuiTest, EachFrameRecordsItsDrawList) {
  world().createObject("Wall")->add<GuiPanel>();
  world().stepFrames(1);
  const auto& list = gui::lastDrawList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].kind, gui::DrawKind::Button);
  EXPECT_EQ(list[0].text, "Open");
  EXPECT_EQ(list[1].kind, gui::DrawKind::Label);
  EXPECT_EQ(list[1].text, "log line\r\n");
  // The finished list has moved to lastDrawList, leaving the current one empty between frames.
  EXPECT_TRUE(gui::currentDrawList().empty());
  world().stepFrames(1);
  EXPECT_EQ(gui::lastDrawList().size(), 2u); // a new list each frame, not a growing one
}

} // namespace
} // namespace engine::testing
