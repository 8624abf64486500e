/*
 * Checks how touches turn into press, drag, release and click, and how those reach recorders, code
 * listeners and bindings written in a scene. The tests build widgets under a root, feed finger
 * changes to Input, step frames so that they are handled, then read the recorded events. Sliders,
 * grids and scroll views are checked by the values and positions they end up with. The screen is
 * 800x480 unless a test resizes it, so one root unit is one pixel, the root's origin lies at (400,
 * 240) and y grows upwards.
 */
#include "engine/widgets/widget_input.h"

#include <gtest/gtest.h>

#include "engine/widgets/grid.h"
#include "engine/widgets/label.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/widget_events.h"
#include "tests/engine/content/content_folder.h"
#include "tests/engine/widgets/widget_fixture.h"

namespace engine::testing {
namespace {

using Events = std::vector<std::string>;

class WidgetInputTest : public WidgetTest {};

// The frame that sees the finger lift yields three events: OnPress(false), OnRelease, then
// OnClick. The sender is set just while an event is being delivered, so it is null again once the
// frames are done.
TEST_F(WidgetInputTest, PressReleaseAndClickCarryTheSenderInOrder) {
  GameObject* r = root();
  button("Play", r, {0, 0});
  tapAt({400, 240});
  Events expected{"Play press true (sender Play)", "Play press false (sender Play)",
                  "Play release (sender Play)", "Play click (sender Play)"};
  EXPECT_EQ(events(), expected);
  EXPECT_EQ(WidgetInput::currentSender(), nullptr);
}

TEST_F(WidgetInputTest, PressIsDeliveredInTheInputStepBeforeFrameUpdates) {
  GameObject* r = root();
  button("Fire", r, {0, 0});
  makeRecorder("Watcher", "w");
  input().touchBegin(0, 400, 240);
  frame();
  auto press = indexOf("Fire press true (sender Fire)");
  auto update = indexOf("w:update");
  ASSERT_NE(press, static_cast<size_t>(-1));
  // The watcher's first frame ran before the touch; the touch frame's update comes after it.
  size_t lastUpdate = 0;
  // Keeps the index of the last update. If no update was recorded, lastUpdate stays 0 and no index
  // is below 0, so the comparison fails instead of passing by accident.
  for (size_t i = 0; i < events().size(); ++i)
    if (events()[i] == "w:update") lastUpdate = i;
  EXPECT_LT(press, lastUpdate);
  (void)update;
}

// Two widgets are called Back, so the path has to pick the one under Store. At 1280x720 its centre
// (-300, 200) lies at pixel (640 - 300 * 1.6, 360 + 200 * 1.5) = (160, 660), so the tap must go
// through the layout's stretch.
TEST_F(WidgetInputTest, TapWidgetTouchesTheCentreOfTheNamedWidget) {
  Screen::setSize(1280, 720);
  GameObject* r = root();
  GameObject* store = world().createObject("Store");
  store->setParent(r, false);
  button("Back", store, {-300, 200});
  GameObject* other = world().createObject("Other");
  other->setParent(r, false);
  button("Back", other, {300, 200})->setIsEnabled(false);
  int id = input().tapWidget("Store/Back");
  EXPECT_GE(id, 0);
  // Two frames cover the whole tap; the test never sends the touch end itself.
  frame(2);
  EXPECT_EQ(eventsEndingWith("click (sender Back)").size(), 1u);
  auto target = Input::findClickable("Back"); // the disabled one is not clickable
  ASSERT_TRUE(target);
  EXPECT_EQ(target->object->parent(), store);
  LogCapture log;
  EXPECT_EQ(input().tapWidget("Nowhere"), -1);
  EXPECT_TRUE(log.contains(log::Level::Warning, "Nowhere"));
}

// The button covers 350..450 by 220..260, so a release at (10, 10) is well outside. The pressed
// widget still hears that the press ended; only the click depends on where the finger lifts.
TEST_F(WidgetInputTest, ReleaseOffTheWidgetGivesNoClick) {
  GameObject* r = root();
  button("Buy", r, {0, 0});
  tapAt({400, 240}, glm::vec2(10, 10));
  Events expected{"Buy press true (sender Buy)", "Buy press false (sender Buy)",
                  "Buy release (sender Buy)"};
  EXPECT_EQ(events(), expected);
}

// Locked lies above Under at the touched point. A disabled button still stops the touch there, so
// neither of the two records anything.
TEST_F(WidgetInputTest, DisabledButtonTakesTheTouchButGetsNothing) {
  GameObject* r = root();
  button("Under", r, {0, 0}, 200, 200, 0);
  Button* top = button("Locked", r, {0, 0}, 100, 100, 1);
  top->setIsEnabled(false);
  tapAt({400, 240});
  // The streamed text is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(events().empty()) << events().front();
  EXPECT_EQ(top->gameObject()->get<Widget>()->color, top->disabledColor);
  top->setIsEnabled(true);
  EXPECT_EQ(top->gameObject()->get<Widget>()->color, glm::vec4(1.0f));
}

// Hiding the object between finger down and finger up drops the press altogether: neither
// OnPress(false) nor OnRelease follows the first event.
TEST_F(WidgetInputTest, WidgetHiddenDuringThePressGetsNoRelease) {
  GameObject* r = root();
  Button* b = button("Close", r, {0, 0});
  input().touchBegin(0, 400, 240);
  frame();
  EXPECT_TRUE(b->pressed());
  b->gameObject()->setActive(false);
  input().touchEnd(0);
  frame();
  Events expected{"Close press true (sender Close)"};
  EXPECT_EQ(events(), expected);
}

TEST_F(WidgetInputTest, TwoFingersPressTwoButtonsIndependently) {
  GameObject* r = root();
  button("Left", r, {-200, 0});
  button("Right", r, {200, 0});
  input().touchBegin(0, 200, 240);
  frame();
  input().touchBegin(1, 600, 240);
  frame();
  input().touchEnd(0);
  frame();
  input().touchEnd(1);
  frame();
  EXPECT_EQ(eventsStartingWith("Left click").size(), 1u);
  EXPECT_EQ(eventsStartingWith("Right click").size(), 1u);
  // The right press comes before the left release, so both buttons were held at the same time,
  // each by its own finger.
  EXPECT_LT(indexOf("Right press true (sender Right)"), indexOf("Left release (sender Left)"));
}

// Listeners on WidgetEvents and on the button itself both run, next to the recorder. They hold
// references to locals of this test, so they must not be called after its body returns.
TEST_F(WidgetInputTest, CodeListenersAndDragDeltas) {
  GameObject* r = root();
  Button* b = button("Pad", r, {0, 0}, 200, 200);
  auto& ev = WidgetEvents::of(*b->gameObject());
  std::vector<glm::vec2> drags;
  int clicks = 0;
  ev.onDrag.addListener([&](glm::vec2 d) { drags.push_back(d); });
  ev.onClick.addListener([&] { ++clicks; });
  b->clickListeners.addListener([&] { clicks += 10; });
  input().touchBegin(0, 400, 240);
  frame();
  input().touchMove(0, 410, 235);
  frame();
  frame(); // still: no drag event
  input().touchMove(0, 420, 235);
  frame();
  input().touchEnd(0);
  frame();
  ASSERT_EQ(drags.size(), 2u);
  // Each drag reports the movement since the previous frame, not since the press: (410, 235) -
  // (400, 240) gives (10, -5), and the next step gives (10, 0) rather than (20, -5).
  EXPECT_EQ(drags[0], glm::vec2(10, -5));
  EXPECT_EQ(drags[1], glm::vec2(10, 0));
  // The two listeners add 1 and 10, so 11 means that each ran exactly once; a missing or repeated
  // call would give another sum.
  EXPECT_EQ(clicks, 11);
  EXPECT_EQ(eventsStartingWith("Pad drag").size(), 2u);
}

TEST_F(WidgetInputTest, SliderValueClampsOnEveryWriteAndReportsEachChange) {
  Slider* s = world().createObject("Volume")->add<Slider>();
  std::vector<float> seen;
  s->onValueChanged.addListener([&](float v) {
    EXPECT_EQ(ProgressBar::current(), s);
    seen.push_back(v);
  });
  struct Case {
    float write, read;
  };
  // The order matters. 2.0 has to follow 1.7 so that the clamped value repeats, and five writes
  // then give four events.
  for (auto [write, read] : {Case{0.3f, 0.3f}, Case{1.7f, 1.0f}, Case{2.0f, 1.0f},
                             Case{-0.5f, 0.0f}, Case{0.5f, 0.5f}}) {
    s->setValue(write);
    EXPECT_FLOAT_EQ(s->value(), read) << write;
  }
  // 2.0 after 1.7 reads the same clamped value: no change, no event.
  EXPECT_EQ(seen, (std::vector<float>{0.3f, 1.0f, 0.0f, 0.5f}));
  // current() names the slider only while its listeners run.
  EXPECT_EQ(ProgressBar::current(), nullptr);
}

// The value is the finger's place along the track: (350 - 300) / 200 = 0.25. The thumb is a child
// of the track and is placed from its middle, at (0.25 - 0.5) * 200 = -50.
TEST_F(WidgetInputTest, SliderFollowsTheFingerWhileHeldAndMovesItsForegroundAndThumb) {
  GameObject* r = root();
  Widget* track = widget("Zoom", r, {0, 0}, 200, 20);
  Slider* s = track->gameObject()->add<Slider>();
  Sprite* fg = world().createObject("Fill")->add<Sprite>();
  s->foreground = Ref<Sprite>(fg);
  GameObject* thumb = world().createObject("Thumb");
  thumb->setParent(track->gameObject(), false);
  thumb->add<Widget>()->setSize(20, 20);
  thumb->add<HitBox>();
  s->thumb = Ref<GameObject>(thumb);
  track->gameObject()->add<PressRecorder>();

  input().touchBegin(0, 350, 240); // a quarter along the 300..500 track
  frame();
  EXPECT_TRUE(s->held());
  EXPECT_FLOAT_EQ(s->value(), 0.25f);
  EXPECT_FLOAT_EQ(fg->fillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(thumb->transform().localPosition().x, -50.0f);
  input().touchMove(0, 900, 240); // past the end: clamps
  frame();
  EXPECT_FLOAT_EQ(s->value(), 1.0f);
  input().touchEnd(0);
  frame();
  EXPECT_FALSE(s->held());
  // One press true and one press false: a finger that leaves the track while held neither ends the
  // press nor starts another.
  EXPECT_EQ(eventsStartingWith("Zoom press").size(), 2u);

  // The thumb, lying on top of the track, drives the slider too.
  input().touchBegin(0, 500, 240);
  // The slider stopped at 1, so the thumb's centre is at 300 + 200 = 500, where this touch lands.
  frame();
  input().touchMove(0, 400, 240);
  frame();
  EXPECT_FLOAT_EQ(s->value(), 0.5f);
  input().touchEnd(0);
  frame();
}

// The dialog starts inactive and the slider's authored value lies outside 0..1, so the scene
// exercises binding to a hidden object and clamping on load. Play sits 100 units above the centre,
// at pixel (400, 340).
constexpr const char* kScene = R"({"objects": [
  {"name": "UI", "components": [{"type": "WidgetRoot"}], "children": [
    {"name": "Play", "position": [0, 100, 0],
     "components": [{"type": "Widget", "width": 120, "height": 40},
                    {"type": "Button", "onClick": [
                       {"target": "UI/Dialog", "method": "SetActive", "arg": true},
                       {"target": "UI/Dialog", "method": "OnBound"}]}]},
    {"name": "Dialog", "active": false,
     "components": [{"type": "PressRecorder"}],
     "children": [
       {"name": "Volume", "components": [
          {"type": "Widget", "width": 200, "height": 20},
          {"type": "Slider", "value": 3, "onChange": [{"target": "UI/Dialog", "method": "OnBound"}]}]},
       {"name": "Title", "components": [{"type": "Label", "text": "Settings"}]}]}
  ]}
]})";

TEST_F(WidgetInputTest, SceneBindingsRunOnClickAndOnSliderChange) {
  ContentFolder folder;
  folder.project(R"({"scenes": ["Menu"]})");
  folder.scene("Menu", kScene);
  world().scenes().setContent(folder.open());
  LogCapture log;
  ASSERT_TRUE(world().loadScene("Menu"));
  frame();
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  GameObject* volume = world().findByName("Volume");
  EXPECT_EQ(volume, nullptr); // the dialog starts hidden
  tapAt({400, 340});
  volume = world().findByName("Volume");
  ASSERT_NE(volume, nullptr);
  EXPECT_FLOAT_EQ(volume->get<Slider>()->value(), 1.0f); // authored 3 reads back clamped
  // The one event comes from the click; loading and clamping the value 3 did not run the onChange
  // binding.
  EXPECT_EQ(eventsStartingWith("Dialog bound").size(), 1u);
  tapAt({310, 240}); // near the track's left end
  // (310 - 300) / 200 = 0.05. This change from 1 adds the second bound event, and lifting at the
  // same point adds no third.
  EXPECT_NEAR(volume->get<Slider>()->value(), 0.05f, 1e-4f);
  EXPECT_EQ(eventsStartingWith("Dialog bound").size(), 2u);
}

// Hidden children take no cell. With C1 inactive, C2 gets index 1 and C3 index 2, which at two per
// line is the first cell of the second line, at (0, -50). Vertical fills downwards first, so the
// two swap to (0, -50) and (100, 0).
TEST_F(WidgetInputTest, GridRepositionsVisibleChildrenInCells) {
  GameObject* g = world().createObject("Grid");
  Grid* grid = g->add<Grid>();
  grid->cellWidth = 100;
  grid->cellHeight = 50;
  grid->maxPerLine = 2;
  std::vector<GameObject*> kids;
  for (int i = 0; i < 4; ++i) {
    kids.push_back(world().createObject("C" + std::to_string(i)));
    kids.back()->setParent(g, false);
  }
  kids[1]->setActive(false);
  grid->repositionNow = true;
  frame();
  EXPECT_FALSE(grid->repositionNow);
  EXPECT_EQ(kids[0]->transform().localPosition(), glm::vec3(0, 0, 0));
  EXPECT_EQ(kids[2]->transform().localPosition(), glm::vec3(100, 0, 0));
  EXPECT_EQ(kids[3]->transform().localPosition(), glm::vec3(0, -50, 0));
  grid->arrangement = GridArrangement::Vertical;
  // Works at once, whereas repositionNow waits for the next frame, which also clears it.
  grid->reposition();
  EXPECT_EQ(kids[2]->transform().localPosition(), glm::vec3(0, -50, 0));
  EXPECT_EQ(kids[3]->transform().localPosition(), glm::vec3(100, 0, 0));
}

TEST_F(WidgetInputTest, ScrollViewDragsContentUnderAFixedClipRegionAndResets) {
  Screen::setSize(1600, 960); // two screen pixels per reference unit
  GameObject* r = root();
  GameObject* list = world().createObject("List");
  list->setParent(r, false);
  Panel* panel = list->add<Panel>();
  panel->clipping = PanelClipping::Clip;
  panel->clipRange = {0, 0, 300, 200};
  ScrollView* sv = list->add<ScrollView>();
  button("Row", list, {0, 0}, 300, 40);
  input().touchBegin(0, 800, 480);
  frame();
  input().touchMove(0, 810, 540); // 30 units up; vertical only
  frame();
  input().touchEnd(0);
  frame();
  EXPECT_EQ(list->transform().localPosition(), glm::vec3(0, 30, 0));
  // The clip region moves with the list, so the offset must be the opposite of the list's
  // movement: 30 - 30 = 0 keeps it still on screen.
  EXPECT_EQ(panel->clipOffset, glm::vec2(0, -30));
  EXPECT_TRUE(panel->clipContains({800, 480})); // the region stays on screen
  sv->resetPosition();
  EXPECT_EQ(list->transform().localPosition(), glm::vec3(0, 0, 0));
  EXPECT_EQ(panel->clipOffset, glm::vec2(0, 0));
}

} // namespace
} // namespace engine::testing
