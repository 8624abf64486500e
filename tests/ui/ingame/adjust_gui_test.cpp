/*
 * Checks how in-game screens laid out for 800x480 are stretched to the real screen. A test sets a
 * screen size and creates an AdjustGui, which leaves a width and a height factor in static fields;
 * images, effects, scaled objects and clipping panels are then built and their results compared
 * with worked numbers. The order matters, because the factors read 0 until an AdjustGui exists.
 * Some components act within the first frames and others after a delay, so those tests move the
 * world's clock to just before and just after the change.
 */
#include "ui/ingame/adjust_gui.h"

#include <gtest/gtest.h>

#include "engine/platform/screen.h"
#include "engine/render/particle_system.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/widgets/panel.h"
#include "tests/engine/scene/world_fixture.h"
#include "ui/ingame/effect_adapte.h"
#include "ui/ingame/scroll_view_panel.h"
#include "ui/ingame/sfy.h"
#include "ui/ingame/sub_panel_position.h"

namespace {

class AdjustGuiTest : public ::testing::Test {
protected:
  void SetUp() override { engine::World::get().resetForTest(); }
  // The screen size is static and would outlast the test, so it is put back along with the world.
  void TearDown() override {
    engine::Screen::reset();
    engine::World::get().resetForTest();
  }
  // The size must be set before the component is added: the factors are read straight after this
  // call, with no frame stepped in between.
  void measure(int w, int h) {
    engine::Screen::setSize(w, h);
    engine::World::get().createObject("Adjust")->add<AdjustGui>();
  }
};

TEST_F(AdjustGuiTest, FactorsAspectKeeperAndEffectsAtSeveralScreens) {
  struct Case {
    int w, h;
    float xScale, yScale;
    glm::vec3 authored, kept;
    float effectFactor;
  };
  // The factors are w / 800 and h / 480, so 1280x720 gives 1.6 and 1.5. The aspect keeper lowers
  // the axis with the larger factor to the ratio of the two: 1.5 / 1.6 = 0.9375 on x, or 1.2 / 1.5
  // = 0.8 on y. That axis is overwritten, not multiplied, as the row authored at 2 shows. Effects
  // grow by 800 times the smaller factor, so 800 * 1.5 = 1200.
  const Case cases[] = {
      {1280, 720, 1.6f, 1.5f, {1, 1, 1}, {0.9375f, 1, 1}, 1200},
      {1280, 720, 1.6f, 1.5f, {2, 2, 1}, {0.9375f, 2, 1}, 1200},
      {960, 720, 1.2f, 1.5f, {1, 1, 1}, {1, 0.8f, 1}, 960},
      {800, 480, 1.0f, 1.0f, {1, 1, 1}, {1, 1, 1}, 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // Resetting the world also brings the static factors back to 0, which lets each row start as a
    // fresh run does.
    engine::World::get().resetForTest();
    EXPECT_EQ(AdjustGui::xScale, 0.0f) << "0 until an AdjustGui is created";
    measure(c.w, c.h);
    EXPECT_FLOAT_EQ(AdjustGui::xScale, c.xScale);
    EXPECT_FLOAT_EQ(AdjustGui::yScale, c.yScale);

    auto* kept = engine::World::get().createObject("Kept");
    kept->transform().setLocalScale(c.authored);
    kept->add<SFY>();
    auto* fx = engine::World::get().createObject("Fx");
    auto* particles = fx->add<engine::ParticleSystem>();
    particles->setStartSize(0.01f);
    particles->setStartSpeed(0.5f);
    fx->add<EffectAdapte>();
    engine::World::get().stepFrames(2); // they act once
    glm::vec3 s = kept->transform().localScale();
    EXPECT_NEAR(s.x, c.kept.x, 1e-5f);
    EXPECT_NEAR(s.y, c.kept.y, 1e-5f);
    EXPECT_NEAR(s.z, c.kept.z, 1e-5f);
    EXPECT_NEAR(particles->startSize(), 0.01f * c.effectFactor, 1e-3f);
    EXPECT_NEAR(particles->startSpeed(), 0.5f * c.effectFactor, 1e-3f);
  }
}

TEST_F(AdjustGuiTest, AdjustImageKeepsSquaresAndBarsInProportion) {
  measure(1280, 720);
  struct Case {
    const char* name;
    glm::vec4 rect;  // x, y, w, h
    glm::vec4 after; // x, y, w, h
  };
  // Corners move by 1.6 and 1.5. A square or a thin bar takes the width factor on both sides, so
  // 40x40 becomes 64x64 and 4x20 becomes 6.4x32, while the 100x50 panel takes one factor per side
  // and becomes 160x75. The dot would shrink below one unit (0.2 * 1.6 = 0.32), so its sides are
  // raised to 1.
  const Case cases[] = {
      {"Icon", {10, 20, 40, 40}, {16, 30, 64, 64}},
      {"ArmTop", {0, 0, 4, 20}, {0, 0, 6.4f, 32}},
      {"Panel", {10, 20, 100, 50}, {16, 30, 160, 75}},
      {"Dot", {0, 0, 0.2f, 0.5f}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* o = engine::World::get().createObject(c.name);
    auto* rect = o->add<engine::RectTransform>();
    // The image's own rectangle is relative to its pivot: a pivot outside the rectangle gives
    // the authored corner.
    rect->sizeDelta = {c.rect.z, c.rect.w};
    // For the icon this is -10 / 40 = -0.25 and -20 / 40 = -0.5, which puts the rectangle's corner
    // at 10, 20.
    rect->pivot = {-c.rect.x / c.rect.z, -c.rect.y / c.rect.w};
    ASSERT_NEAR(rect->rect().x, c.rect.x, 1e-4f);
    auto* image = o->add<engine::UiImage>();
    AdjustGui::AdjustImage(*image);
    EXPECT_NEAR(rect->offsetMin().x, c.after.x, 1e-4f);
    EXPECT_NEAR(rect->offsetMin().y, c.after.y, 1e-4f);
    EXPECT_NEAR(rect->sizeDelta.x, c.after.z, 1e-4f);
    EXPECT_NEAR(rect->sizeDelta.y, c.after.w, 1e-4f);
  }
}

TEST_F(AdjustGuiTest, PanelFittersActHalfASecondAfterTheirFirstUpdate) {
  measure(1280, 720);
  auto* parent = engine::World::get().createObject("Screen");
  auto* o = engine::World::get().createObject("Scroll");
  o->setParent(parent, false);
  o->transform().setLocalScale({2, 1, 1});
  auto* panel = o->add<engine::Panel>();
  panel->setClipRange({10, 20, 100, 50});
  auto* inner = engine::World::get().createObject("Grid");
  inner->setParent(o, false);
  // This fitter folds the object's own scale into the clip: with a scale of 2 on x, 10 becomes 20
  // and 100 becomes 200, the height stays 50, and the scale ends at 1.
  o->add<SubPanelPosition>();

  auto* stretched = engine::World::get().createObject("Stretched");
  auto* panel3 = stretched->add<engine::Panel>();
  panel3->setClipRange({10, 20, 100, 50});
  // This one multiplies the clip by the screen factors instead: 10, 20, 100, 50 becomes 16, 30,
  // 160, 75.
  stretched->add<SubPanelPosition3>();

  // At 0.4 s nothing may have moved yet; the next step reaches 0.6 s, past the half second.
  engine::World::get().advance(0.4);
  EXPECT_EQ(o->transform().localScale(), glm::vec3(2, 1, 1));
  engine::World::get().advance(0.2);
  EXPECT_EQ(o->transform().localScale(), glm::vec3(1, 1, 1));
  // The fitter must leave the hierarchy as it found it, both above and below the panel.
  EXPECT_EQ(o->parent(), parent);
  EXPECT_EQ(inner->parent(), o);
  glm::vec4 r = panel->getClipRange();
  EXPECT_FLOAT_EQ(r.x, 20);
  EXPECT_FLOAT_EQ(r.z, 200);
  EXPECT_FLOAT_EQ(r.w, 50);
  glm::vec4 r3 = panel3->getClipRange();
  EXPECT_FLOAT_EQ(r3.x, 16);
  EXPECT_FLOAT_EQ(r3.y, 30);
  EXPECT_FLOAT_EQ(r3.z, 160);
  EXPECT_FLOAT_EQ(r3.w, 75);
}

TEST_F(AdjustGuiTest, AScrollViewsClipFollowsTheStretchAndItsOffsetPointOneSecondIn) {
  measure(1280, 720);
  auto& world = engine::World::get();
  auto* screen = world.createObject("Screen");
  auto* view = world.createObject("View");
  view->setParent(screen, false);
  // The two axes differ so that a swapped or forgotten division shows in the offset.
  view->transform().setLocalScale({2, 4, 1});
  auto* panel = view->add<engine::Panel>();
  panel->setClipRange({5, 6, 200, 100});
  auto* holder = world.createObject("Holder");
  holder->transform().setPosition({10, 10, 0});
  auto* point = world.createObject("Point");
  point->setParent(holder, false);
  point->transform().setLocalPosition({22, 38, 0});
  view->add<ScrollViewPanel>()->tTran = point;

  world.advance(0.9);
  EXPECT_EQ(panel->getClipRange(), glm::vec4(5, 6, 200, 100));
  world.advance(0.2);
  // The clip's size takes the screen factors, 200 * 1.6 = 320 and 100 * 1.5 = 150, and its centre
  // stays.
  EXPECT_EQ(panel->getClipRange(), glm::vec4(5, 6, 320, 150));
  // The point stands at 10 + 22 = 32 and 10 + 38 = 48 in the world; divided by the view's scale of
  // 2 and 4 that gives 16 and 12.
  EXPECT_EQ(panel->getClipOffset(), glm::vec2(16, 12));
  EXPECT_EQ(view->parent(), screen);
  EXPECT_EQ(point->parent(), holder);
  EXPECT_EQ(point->transform().position(), glm::vec3(32, 48, 0));
}

} // namespace
