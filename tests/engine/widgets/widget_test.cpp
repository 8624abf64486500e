/*
 * Checks where widgets end up on the screen and which of them a touch finds, then the values that
 * widgets, sprites and labels hand back. Layout runs from a root through parents, position, pivot
 * and scale to a pixel rectangle given as left, bottom, width and height. Hit tests go through
 * that same layout and add depth, panels, clipping, hit boxes and active flags on top. Most of
 * them ask WidgetInput::hitAt directly, which needs no frame, while the others tap and read the
 * recorded clicks.
 */
#include "engine/widgets/widget.h"

#include <gtest/gtest.h>

#include "engine/widgets/hit_box.h"
#include "engine/widgets/label.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/sprite.h"
#include "tests/engine/content/content_folder.h"
#include "tests/engine/widgets/widget_fixture.h"

namespace engine::testing {
namespace {

// Compares with a small tolerance because the rectangles come out of float scaling. The label
// names the case and the index tells which of left, bottom, width and height is off.
void expectRect(glm::vec4 actual, glm::vec4 expected, const std::string& what) {
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " [" << i << "]";
}

class WidgetLayoutTest : public WidgetTest {};

// The axes stretch separately: 1280 / 800 = 1.6 and 720 / 480 = 1.5. A centred widget at (100, 50)
// then has its centre at (800, 435) and size 320x150, so its left bottom corner is (640, 360). The
// corner cases put the pivot on the widget's matching corner, so it touches the screen edge at
// both sizes.
TEST_F(WidgetLayoutTest, ReferenceLayoutStretchesToTheScreenSize) {
  struct Case {
    int screenW, screenH;
    glm::vec2 pos, pivot;
    glm::vec4 expected;
  };
  for (auto c : {
           Case{800, 480, {100, 50}, {0.5f, 0.5f}, {400, 240, 200, 100}},
           Case{1280, 720, {100, 50}, {0.5f, 0.5f}, {640, 360, 320, 150}},
           Case{800, 480, {-400, 240}, {0, 1}, {0, 380, 200, 100}},
           Case{1280, 720, {-400, 240}, {0, 1}, {0, 570, 320, 150}},
           Case{1280, 720, {400, -240}, {1, 0}, {960, 0, 320, 150}},
       }) {
    Screen::setSize(c.screenW, c.screenH);
    GameObject* r = root();
    Widget* w = widget("W", r, c.pos, 200, 100);
    w->pivot = c.pivot;
    expectRect(w->screenRect(), c.expected,
               std::to_string(c.screenW) + "x" + std::to_string(c.screenH));
    // The roots of earlier cases must not stay in the world for the next one.
    world().destroy(r);
  }
}

// A pixel perfect root skips the 1.6 and 1.5 stretch, so what scales the child here is its parent
// alone.
TEST_F(WidgetLayoutTest, ParentsScaleAndMoveTheirChildrenAndPixelPerfectRootsUsePixels) {
  Screen::setSize(1280, 720);
  GameObject* r = root(true);
  Widget* parent = widget("Parent", r, {100, 0}, 10, 10);
  parent->transform().setLocalScale({2, 2, 1});
  Widget* child = widget("Child", parent->gameObject(), {10, 5}, 20, 10);
  // Pixel units: centre (640 + 100 + 2 * 10, 360 + 2 * 5), size doubled.
  expectRect(child->screenRect(), {740, 360, 40, 20}, "child");
  // Back into the child's own units, two pixels each.
  glm::vec2 local = Widget::toLocal(*child->gameObject(), {770, 372});
  // toLocal measures from the child's origin at (760, 370): (770 - 760) / 2 = 5 and (372 - 370) /
  // 2 = 1.
  EXPECT_NEAR(local.x, 5, 1e-3f);
  EXPECT_NEAR(local.y, 1, 1e-3f);
}

TEST_F(WidgetLayoutTest, TouchesReachTheTopmostWidgetAtBothScreenSizes) {
  struct Case {
    int screenW, screenH;
    int depthA, depthB;
    const char* expected;
  };
  for (auto c : {Case{800, 480, 0, 1, "B"}, Case{800, 480, 2, 1, "A"},
                 Case{1280, 720, 0, 0, "B"}, // equal depth: later in the hierarchy is on top
                 Case{1280, 720, 5, 1, "A"}}) {
    Screen::setSize(c.screenW, c.screenH);
    // All cases run in one test and share the record, so events of the previous case would spoil
    // the counts below.
    events().clear();
    GameObject* r = root();
    button("A", r, {0, 0}, 100, 100, c.depthA);
    button("B", r, {20, 0}, 100, 100, c.depthB);
    // The overlap, as a share of the screen so both sizes hit the same widget point.
    glm::vec2 p(c.screenW * (400.0f + 30) / 800, c.screenH * 0.5f);
    // A covers -50..50 and B -30..70 in root units, so a point 30 right of the centre lies on
    // both. At 1280 wide it is pixel 688.
    tapAt(p);
    std::string where = std::to_string(c.screenW) + " depths " + std::to_string(c.depthA) + "/" +
                        std::to_string(c.depthB);
    // Guards against a null hit, which then compares as an empty name and fails the check without
    // a crash.
    EXPECT_EQ(WidgetInput::hitAt(p) ? WidgetInput::hitAt(p)->name() : "", c.expected) << where;
    auto clicks = eventsEndingWith("click (sender " + std::string(c.expected) + ")");
    EXPECT_EQ(clicks.size(), 1u) << where;
    EXPECT_EQ(eventsStartingWith(std::string(c.expected) == "A" ? "B " : "A ").size(), 0u) << where;
    world().destroy(r);
  }
}

// A widget's depth counts only between panels of equal depth. Low wins with 0 against 50 because
// its panel has 10 against 1.
TEST_F(WidgetLayoutTest, PanelDepthOrdersBeforeWidgetDepth) {
  GameObject* r = root();
  GameObject* front = world().createObject("Front");
  front->setParent(r, false);
  front->add<Panel>()->depth = 10;
  GameObject* back = world().createObject("Back");
  back->setParent(r, false);
  back->add<Panel>()->depth = 1;
  button("Low", front, {0, 0}, 100, 100, 0);
  button("High", back, {0, 0}, 100, 100, 50);
  EXPECT_EQ(WidgetInput::hitAt({400, 240})->name(), "Low");
  // Depths and enabled flags change without any change of structure: each look reads them.
  back->get<Panel>()->depth = 20;
  EXPECT_EQ(WidgetInput::hitAt({400, 240})->name(), "High");
  // Both panels now have depth 10, so the widgets' own depths decide, 60 against 50.
  back->get<Panel>()->depth = 10;
  world().findByName("Low")->get<Widget>()->depth = 60;
  EXPECT_EQ(WidgetInput::hitAt({400, 240})->name(), "Low");
  world().findByName("Low")->get<HitBox>()->setEnabled(false);
  EXPECT_EQ(WidgetInput::hitAt({400, 240})->name(), "High");
}

// Only the dialog is switched off; Ok's own flag is untouched. Its parent's state must be enough
// to take it out of the hit test, so the tap goes through to Below.
TEST_F(WidgetLayoutTest, InactiveParentBlocksItsChildrenAndUncoversWhatLiesBelow) {
  GameObject* r = root();
  button("Below", r, {0, 0}, 200, 200, 0);
  GameObject* dialog = world().createObject("Dialog");
  dialog->setParent(r, false);
  button("Ok", dialog, {0, 0}, 100, 100, 5);
  EXPECT_EQ(WidgetInput::hitAt({400, 240})->name(), "Ok");
  dialog->setActive(false);
  tapAt({400, 240});
  EXPECT_EQ(eventsStartingWith("Ok ").size(), 0u);
  EXPECT_EQ(eventsEndingWith("click (sender Below)").size(), 1u);
}

TEST_F(WidgetLayoutTest, ClippingPanelHidesWidgetsOutsideItsRegionFromTouches) {
  GameObject* r = root();
  GameObject* list = world().createObject("List");
  list->setParent(r, false);
  Panel* panel = list->add<Panel>();
  panel->clipping = PanelClipping::Clip;
  panel->clipRange = {0, 0, 200, 100};
  button("Inside", list, {0, 0});
  button("Outside", list, {0, 150});
  EXPECT_EQ(WidgetInput::hitAt({400, 240})->name(), "Inside");
  EXPECT_EQ(WidgetInput::hitAt({400, 390}), nullptr);
  // Moving the region 150 up brings in the second row, at pixel 240 + 150 = 390, and leaves the
  // first one outside.
  panel->clipOffset = {0, 150}; // the region now sits over the second row
  EXPECT_EQ(WidgetInput::hitAt({400, 390})->name(), "Outside");
  EXPECT_EQ(WidgetInput::hitAt({400, 240}), nullptr);
}

TEST_F(WidgetLayoutTest, HitBoxSizeOverridesTheWidgetRectangle) {
  GameObject* r = root();
  Button* b = button("Small", r, {0, 0}, 100, 100);
  HitBox* h = b->gameObject()->get<HitBox>();
  // button() adds no HitBox itself, so the one found came with the components it does add.
  ASSERT_NE(h, nullptr);
  EXPECT_NE(WidgetInput::hitAt({440, 240}), nullptr);
  // The box shrinks from 350..450 to 390..410 across, so 440 falls outside while 405 stays inside.
  h->size = {20, 20};
  EXPECT_EQ(WidgetInput::hitAt({440, 240}), nullptr);
  EXPECT_NE(WidgetInput::hitAt({405, 245}), nullptr);
  // A disabled box does not fall back to the widget's rectangle: the widget takes no touches.
  h->setEnabled(false);
  EXPECT_EQ(WidgetInput::hitAt({405, 245}), nullptr);
}

TEST_F(WidgetLayoutTest, ColourReadsBackExactlyAsFloatsOrBytes) {
  Widget* w = widget("W", root(), {0, 0}, 10, 10);
  w->setColor32(255, 128, 0, 51);
  auto bytes = w->color32();
  EXPECT_EQ((std::array<uint8_t, 4>{255, 128, 0, 51}), bytes);
  EXPECT_FLOAT_EQ(w->getColor().g, 128.0f / 255.0f);
  // The floats must not pass through bytes: 0.25 would come back as 64 / 255, about 0.251, and the
  // exact comparison would fail.
  w->setColor({0.25f, 0.5f, 0.75f, 1});
  EXPECT_EQ(w->getColor(), glm::vec4(0.25f, 0.5f, 0.75f, 1));
  GameObject* panelObj = w->gameObject()->parent();
  Panel* p = panelObj->add<Panel>();
  p->setAlpha(0.5f);
  w->setAlpha(0.5f);
  // The panel sits on the widget's parent, and the two alphas multiply: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(w->finalAlpha(), 0.25f);
}

// The atlas name is a path below resources without its .atlas.json ending. An unknown sprite gives
// no size, and an atlas that cannot be found also logs an error with its name.
TEST_F(WidgetLayoutTest, SpriteFillClampsAndAtlasSizesComeFromAuthoredData) {
  ContentFolder folder;
  folder.project(R"({"scenes": []})");
  folder.write("resources/Atlases/Menu.atlas.json",
               R"({"sprites": {"box5": [64, 32], "map1": [300, 180]}})");
  world().scenes().setContent(folder.open());
  Sprite* s = world().createObject("S")->add<Sprite>();
  s->atlas = "Atlases/Menu";
  for (auto [in, out] : {std::pair{0.4f, 0.4f}, {1.5f, 1.0f}, {-2.0f, 0.0f}, {1.0f, 1.0f}}) {
    s->setFillAmount(in);
    EXPECT_FLOAT_EQ(s->fillAmount(), out) << in;
  }
  EXPECT_EQ(s->atlasSpriteSize("map1"), glm::ivec2(300, 180));
  EXPECT_EQ(s->atlasSpriteSize("nope"), std::nullopt);
  s->setSpriteName("box5");
  s->makePixelPerfect();
  EXPECT_EQ(s->width, 64);
  EXPECT_EQ(s->height, 32);
  LogCapture log;
  // Uses a sprite name the first atlas did have, so a size kept from that atlas would show up
  // here.
  s->atlas = "Atlases/Missing";
  EXPECT_EQ(s->atlasSpriteSize("box5"), std::nullopt);
  EXPECT_TRUE(log.contains(log::Level::Error, "Atlases/Missing"));
}

// The carriage return has to survive as well; the text is not turned into single line feeds.
TEST_F(WidgetLayoutTest, LabelKeepsLineBreaks) {
  Label* l = world().createObject("L")->add<Label>();
  l->setText("Upgrade To Defense 2\r\nNeed 300 Coins.");
  EXPECT_EQ(l->getText(), "Upgrade To Defense 2\r\nNeed 300 Coins.");
}

} // namespace
} // namespace engine::testing
