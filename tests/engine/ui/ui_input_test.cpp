/*
 * Checks where UI rectangles land on the screen and which element a touch reaches. Tests build
 * canvases and elements in the shared world, then compare screen rectangles or feed touches to
 * Input and step a frame so that the UI handles them. Screen coordinates start at the bottom left
 * with y pointing up, and the 800x480 screen set here makes one canvas unit one pixel, so
 * positions can be worked out by hand. Button listeners write to the shared event list, while
 * other widgets report into local lists.
 */
#include "engine/ui/ui_input.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_event_trigger.h"
#include "engine/ui/ui_grid_layout.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_toggle.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

void expectRect(glm::vec4 actual, glm::vec4 expected, const std::string& what) {
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " [" << i << "]";
}

class UiLayerTest : public WorldTest {
protected:
  // The world is reset before the screen size is set, and TearDown undoes the two in the opposite
  // order.
  void SetUp() override {
    WorldTest::SetUp();
    Screen::setSize(800, 480);
  }
  void TearDown() override {
    Screen::reset();
    WorldTest::TearDown();
  }
  GameObject* canvas(const std::string& name = "Canvas", int sortOrder = 0) {
    GameObject* c = world().createObject(name);
    c->add<Canvas>()->sortOrder = sortOrder;
    c->add<RectTransform>();
    return c;
  }
  // Anchors and pivot keep their defaults, which put the element's centre at the parent's centre
  // plus pos: {0, 0} on a canvas is pixel (400, 240).
  RectTransform* element(const std::string& name, GameObject* parent, glm::vec2 pos,
                         glm::vec2 size) {
    GameObject* o = world().createObject(name);
    o->setParent(parent, false);
    auto* rt = o->add<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
  }
  UiButton* button(const std::string& name, GameObject* parent, glm::vec2 pos,
                   glm::vec2 size = {100, 40}) {
    auto* rt = element(name, parent, pos, size);
    // The image is the graphic that the touch hits.
    rt->gameObject()->add<UiImage>();
    auto* b = rt->gameObject()->add<UiButton>();
    // The name is copied into the listener, which outlives the reference parameter.
    b->onClick.addListener([n = name] { record("click " + n); });
    return b;
  }
  Input& input() { return Input::get(); }
  void frame() { world().stepFrames(1); }
  // Press and release each get a frame of their own, so the UI sees the touch go down before it
  // goes up.
  void tapAt(glm::vec2 p) {
    input().touchBegin(0, p.x, p.y);
    frame();
    input().touchEnd(0);
    frame();
  }
};

TEST_F(UiLayerTest, RectTransformAnchorsAndScalerAtTwoScreenSizes) {
  struct Case {
    int w, h;
    glm::vec2 anchorMin, anchorMax, pos, size;
    glm::vec4 expected;
  };
  // Pixels per unit are the screen width divided by 800. In the last case that is 1.6: the centre
  // lies at (800 - 50, 450 - 20) = (750, 430) units, the lower left corner at (700, 410), which is
  // (1120, 656) in pixels. With stretched anchors the size is added to the anchor span, so -20
  // gives 800 - 20 = 780 units.
  for (auto c : {
           // Centred 100x40 element: the canvas is 800 units wide at both sizes.
           Case{800, 480, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {350, 220, 100, 40}},
           Case{1600, 960, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {700, 440, 200, 80}},
           // Stretched along the bottom with 10-unit margins.
           Case{800, 480, {0, 0}, {1, 0}, {0, 20}, {-20, 40}, {10, 0, 780, 40}},
           Case{1600, 960, {0, 0}, {1, 0}, {0, 20}, {-20, 40}, {20, 0, 1560, 80}},
           // Top-right corner; 1280 wide makes the canvas 800x450.
           Case{1280, 720, {1, 1}, {1, 1}, {-50, -20}, {100, 40}, {1120, 656, 160, 64}},
       }) {
    Screen::setSize(c.w, c.h);
    GameObject* cv = canvas();
    auto* rt = element("E", cv, c.pos, c.size);
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    expectRect(rt->screenRect(), c.expected, std::to_string(c.w) + "x" + std::to_string(c.h));
    world().destroy(cv);
  }
}

TEST_F(UiLayerTest, OffsetsSizeAndRectReadBackConsistently) {
  GameObject* cv = canvas();
  auto* rt = element("E", cv, {10, 20}, {100, 50});
  // With the pivot in the lower left corner, offsetMin equals the position and offsetMax is
  // position plus size: (10 + 100, 20 + 50).
  rt->pivot = {0, 0};
  EXPECT_EQ(rt->offsetMin(), glm::vec2(10, 20));
  EXPECT_EQ(rt->offsetMax(), glm::vec2(110, 70));
  // Moving one corner leaves the other in place, so the width grows from 100 to 200.
  rt->setOffsetMax({210, 70});
  EXPECT_EQ(rt->offsetMin(), glm::vec2(10, 20));
  EXPECT_EQ(rt->sizeDelta, glm::vec2(200, 50));
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->setOffsetMin({5, 5});
  // On full-stretch anchors the offsets act as margins: 800 - 5 - 5 = 790 and 480 - 5 - 5 = 470.
  rt->setOffsetMax({-5, -5});
  EXPECT_EQ(rt->size(), glm::vec2(790, 470));
  EXPECT_EQ(rt->rect(), glm::vec4(0, 0, 790, 470));
}

TEST_F(UiLayerTest, SetParentKeepsTheScreenRectangleOrTheOwnValues) {
  GameObject* cv = canvas();
  auto* panel = element("Panel", cv, {100, 50}, {200, 200});
  panel->transform().setLocalScale({2, 2, 1});
  auto* item = element("Item", cv, {-100, 0}, {40, 20});
  glm::vec4 before = item->screenRect();
  item->setParent(panel->gameObject(), true);
  expectRect(item->screenRect(), before, "kept");
  // The panel is scaled by 2, so the item needs a scale of 0.5 to keep its size on screen.
  EXPECT_NEAR(item->localScale().x, 0.5f, 1e-5f);
  auto* other = element("Other", cv, {0, 0}, {40, 20});
  other->setParent(panel->gameObject(), false);
  EXPECT_EQ(other->anchoredPosition, glm::vec2(0, 0));
  // Keeping its own values moves the element to the panel's centre at (400 + 100, 240 + 50) and
  // doubles its 40x20 size.
  expectRect(other->screenRect(), {500 - 40, 290 - 20, 80, 40}, "own values");
}

TEST_F(UiLayerTest, ButtonClickListenersCarryTheNameAndCanBeReplaced) {
  GameObject* cv = canvas();
  UiButton* b = button("Watch", cv, {0, 0});
  tapAt({400, 240});
  EXPECT_EQ(events(), (std::vector<std::string>{"click Watch"}));
  b->onClick.removeAllListeners();
  std::string name = b->gameObject()->name();
  b->onClick.addListener([name] { record("again " + name); });
  tapAt({400, 240});
  EXPECT_EQ(events().back(), "again Watch");
  b->setInteractable(false);
  tapAt({400, 240});
  // The tap on the non-interactable button adds nothing, so the count stays at two.
  EXPECT_EQ(events().size(), 2u);
}

TEST_F(UiLayerTest, HigherSortOrderAndLaterSiblingsLieOnTop) {
  GameObject* low = canvas("Low", 0);
  GameObject* high = canvas("High", 5);
  button("Under", high, {0, 0}, {200, 200});
  button("Over", high, {0, 0}, {100, 100});
  // Created last and larger than the others, yet out of reach while the canvas with the higher
  // sort order covers the point.
  button("Hidden", low, {0, 0}, {300, 300});
  tapAt({400, 240});
  EXPECT_EQ(events(), (std::vector<std::string>{"click Over"}));
  // Disabling the Canvas component takes its buttons out of touch handling, although their objects
  // stay active.
  high->get<Canvas>()->setEnabled(false);
  tapAt({400, 240});
  EXPECT_EQ(events().back(), "click Hidden");
  // A graphic without a handler still takes the touch from what lies below.
  GameObject* blocker = element("Blocker", low, {0, 0}, {400, 400})->gameObject();
  blocker->add<UiImage>();
  tapAt({400, 240});
  EXPECT_EQ(events().size(), 2u);
  // Without raycastTarget the image lets the touch through to "Hidden" again.
  blocker->get<UiImage>()->raycastTarget = false;
  tapAt({400, 240});
  EXPECT_EQ(events().size(), 3u);
}

TEST_F(UiLayerTest, PointerEventsWithDeltasReachTheTrigger) {
  GameObject* cv = canvas();
  auto* area = element("Look", cv, {0, 0}, {400, 400});
  area->gameObject()->add<UiImage>();
  auto& trigger = UiEventTrigger::of(*area->gameObject());
  std::vector<std::string> seen;
  auto put = [&](const char* what) {
    // Only seen is captured by reference; what is copied as a pointer, which stays valid because
    // the callers pass string literals.
    return [&seen, what](const PointerEvent& e) {
      seen.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.delta.x)) + "," +
                     std::to_string(static_cast<int>(e.delta.y)));
    };
  };
  trigger.add(PointerEventKind::Down, put("down"));
  trigger.add(PointerEventKind::Drag, put("drag"));
  trigger.add(PointerEventKind::EndDrag, put("end"));
  trigger.add(PointerEventKind::Up, put("up"));
  trigger.add(PointerEventKind::Click, put("click"));
  input().touchBegin(0, 400, 240);
  frame();
  input().touchMove(0, 412, 236);
  frame();
  input().touchMove(0, 420, 236);
  frame();
  input().touchEnd(0);
  frame();
  // Each delta is measured from the previous move, not from the press: 412 - 400 = 12, then 420 -
  // 412 = 8. The release reports up, click and end of drag in that order, and the click comes
  // despite the drag, with the finger still inside the area.
  EXPECT_EQ(seen, (std::vector<std::string>{"down 0,0", "drag 12,-4", "drag 8,0", "up 0,0",
                                            "click 0,0", "end 0,0"}));
}

TEST_F(UiLayerTest, ToggleFlipsAndSliderClampsAndFollowsTheFinger) {
  GameObject* cv = canvas();
  auto* trt = element("Sound", cv, {0, 100}, {50, 50});
  trt->gameObject()->add<UiImage>();
  auto* toggle = trt->gameObject()->add<UiToggle>();
  std::vector<bool> flips;
  toggle->onValueChanged.addListener([&](bool on) { flips.push_back(on); });
  // The toggle's centre is 100 units above the middle of the screen, 240 + 100 = 340.
  tapAt({400, 340});
  tapAt({400, 340});
  EXPECT_EQ(flips, (std::vector<bool>{true, false}));

  auto* srt = element("Volume", cv, {0, 0}, {200, 20});
  srt->gameObject()->add<UiImage>();
  auto* slider = srt->gameObject()->add<UiSlider>();
  auto* fill = element("Fill", srt->gameObject(), {0, 0}, {0, 0});
  slider->fillRect = Ref<RectTransform>(fill);
  for (auto [in, out] : {std::pair{0.5f, 0.5f}, {7.0f, 1.0f}, {-1.0f, 0.0f}}) {
    slider->setValue(in);
    EXPECT_FLOAT_EQ(slider->value(), out) << in;
  }
  // The value was left at 0 by the loop, so the press alone, without a move, must set it: (350 -
  // 300) / 200 = 0.25.
  input().touchBegin(0, 350, 240); // a quarter along 300..500
  frame();
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  input().touchMove(0, 450, 240);
  frame();
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  // The fill has no size of its own; its right anchor follows the value.
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.75f);
  input().touchEnd(0);
  frame();
}

TEST_F(UiLayerTest, GridLayoutPlacesRowsFromTheTopLeftAndActiveButtonsAreListed) {
  GameObject* cv = canvas();
  auto* list = element("List", cv, {0, 0}, {230, 300});
  auto* grid = list->gameObject()->add<UiGridLayout>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  std::vector<UiButton*> rows;
  for (int i = 0; i < 3; ++i)
    rows.push_back(button("Row" + std::to_string(i), list->gameObject(), {0, 0}));
  // Places the cells at once, without stepping a frame.
  UiInput::refreshLayouts();
  // The list spans 285..515 by 90..390; two cells fit per row.
  expectRect(rows[0]->gameObject()->get<RectTransform>()->screenRect(), {285, 340, 100, 50}, "0");
  // Two cells take 100 + 10 + 100 = 210 of the 230 units, and a third would not fit. The second
  // column starts at 285 + 110 = 395, and the second row at 340 - 5 - 50 = 285.
  expectRect(rows[1]->gameObject()->get<RectTransform>()->screenRect(), {395, 340, 100, 50}, "1");
  expectRect(rows[2]->gameObject()->get<RectTransform>()->screenRect(), {285, 285, 100, 50}, "2");
  rows[1]->gameObject()->setActive(false);
  auto active = UiButton::activeButtons(list->gameObject());
  ASSERT_EQ(active.size(), 2u);
  EXPECT_EQ(active[1]->gameObject()->name(), "Row2");
  // Nothing here calls refreshLayouts after the deactivation, so the grid must have closed the gap
  // by itself before the touch is matched.
  tapAt({445, 365}); // where Row1 was: Row2 took its cell
  EXPECT_EQ(events().back(), "click Row2");
  tapAt({335, 365});
  EXPECT_EQ(events().back(), "click Row0");
}

TEST_F(UiLayerTest, ImagesClampFillAndSpritesNeedAnArea) {
  auto* img = world().createObject("I")->add<UiImage>();
  for (auto [in, out] : {std::pair{0.3f, 0.3f}, {2.0f, 1.0f}, {-3.0f, 0.0f}}) {
    img->setFillAmount(in);
    EXPECT_FLOAT_EQ(img->fillAmount(), out);
  }
  // A null texture is accepted when the rectangle is given; the overload without one takes its
  // area from the texture.
  auto s = UiSprite::create(nullptr, {0, 0, 64, 32}, {0.5f, 0.5f}, "icon");
  ASSERT_TRUE(s);
  img->setSprite(s);
  EXPECT_EQ(img->spriteName, "icon");
  EXPECT_EQ(s->size(), glm::vec2(64, 32));
  auto whole = UiSprite::create(Texture::create(120, 80), {0.5f, 0.0f}, "promo");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->rect(), glm::vec4(0, 0, 120, 80));
  EXPECT_EQ(whole->pivot(), glm::vec2(0.5f, 0.0f));
  // Capturing starts after the valid sprites, so the two errors belong to the zero-width rectangle
  // and to the null texture that has no size to offer.
  LogCapture log;
  EXPECT_FALSE(UiSprite::create(nullptr, {0, 0, 0, 32}, {0.5f, 0.5f}));
  EXPECT_FALSE(UiSprite::create(nullptr, {0.5f, 0.5f}));
  EXPECT_EQ(log.errors().size(), 2u);
  img->hide();
  EXPECT_FALSE(img->isShown());
}

} // namespace
} // namespace engine::testing
