/*
 * Plays tweens in 0.25 s frames and reads the result from the object they move. A one-second slide
 * from 0 to 100 gains 25 per frame, which makes each expected position a count of frames. The
 * slide tests start from a disabled tween that stands at its beginning and runs only once it is
 * played; the last test skips time and samples the tweens directly.
 */
#include "engine/widgets/tween.h"

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "engine/widgets/tween_kinds.h"
#include "engine/widgets/widget.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

class TweenTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Set after the base SetUp, which resets the world. Quarters are exact in binary, so four
    // frames add up to exactly 1 s.
    world().setFrameStep(0.25);
  }
  TweenPosition* slide(float duration = 1.0f) {
    auto* t = world().createObject("Dialog")->add<TweenPosition>();
    t->from = {0, 0, 0};
    t->to = {100, 0, 0};
    t->duration = duration;
    // Disabled so that it waits for a play call; the reset then puts the object at from.
    t->setEnabled(false);
    t->resetToBeginning();
    return t;
  }
  float x(Tween* t) { return t->gameObject()->transform().localPosition().x; }
};

TEST_F(TweenTest, RunsOnUnscaledTimeFromStartThroughMiddleToEnd) {
  Time::setTimeScale(0); // a dialog opening while the game is paused
  TweenPosition* t = slide();
  int finished = 0;
  t->finishedListeners.addListener([&] { ++finished; });
  EXPECT_FLOAT_EQ(x(t), 0);
  t->playForward();
  struct Case {
    int frames;
    float x;
  };
  // Frames add up over the cases, to 1, 2, 4 and 7. The last three pass the end, where the
  // position must hold and the listener must not fire again.
  for (auto [frames, expected] : {Case{1, 25}, Case{1, 50}, Case{2, 100}, Case{3, 100}}) {
    world().stepFrames(frames);
    EXPECT_NEAR(x(t), expected, 1e-3f) << "after " << frames;
  }
  EXPECT_FALSE(t->isPlaying());
  EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, PlayReverseRunsBackFromWhereItStands) {
  TweenPosition* t = slide();
  t->playForward();
  world().stepFrames(3);
  EXPECT_NEAR(x(t), 75, 1e-3f);
  t->playReverse();
  world().stepFrames(1);
  EXPECT_NEAR(x(t), 50, 1e-3f);
  // Two frames reach 0 from 50; the other three check that it stops there.
  world().stepFrames(5);
  EXPECT_NEAR(x(t), 0, 1e-3f);
  EXPECT_FALSE(t->isPlaying());
  // Reset in reverse goes to the reverse start, the "to" end.
  t->resetToBeginning();
  EXPECT_NEAR(x(t), 100, 1e-3f);
}

TEST_F(TweenTest, ResetToBeginningRestartsAFinishedTween) {
  TweenPosition* t = slide(0.5f);
  t->playForward();
  world().stepFrames(4);
  EXPECT_NEAR(x(t), 100, 1e-3f);
  t->resetToBeginning();
  EXPECT_NEAR(x(t), 0, 1e-3f);
  t->playForward();
  // The duration is 0.5 s, so one frame covers half the way.
  world().stepFrames(1);
  EXPECT_NEAR(x(t), 50, 1e-3f);
}

TEST_F(TweenTest, StylesLoopAndPingPongAndDelayWaits) {
  struct Case {
    TweenStyle style;
    float delay;
    int frames;
    float x;
  };
  // Five frames are 1.25 s: Loop starts over and stands at 25, PingPong is on its way back at 75.
  // Eight frames bring PingPong back to 0. With a delay of 0.5 s, two frames only wait and the
  // third moves to 25.
  for (auto c : {Case{TweenStyle::Loop, 0, 5, 25}, Case{TweenStyle::PingPong, 0, 5, 75},
                 Case{TweenStyle::PingPong, 0, 8, 0}, Case{TweenStyle::Once, 0.5f, 3, 25},
                 Case{TweenStyle::Once, 0.5f, 2, 0}}) {
    TweenPosition* t = slide();
    t->style = c.style;
    t->delay = c.delay;
    t->playForward();
    world().stepFrames(c.frames);
    EXPECT_NEAR(x(t), c.x, 1e-3f) << static_cast<int>(c.style) << " delay " << c.delay << " frames "
                                  << c.frames;
    // A single run needs (0.5 + 1) / 0.25 = 6 frames, and the Once cases stop at 3 or earlier, so
    // they are still playing.
    EXPECT_EQ(t->isPlaying(), c.style != TweenStyle::Once || c.frames < 6);
    world().destroy(t->gameObject());
  }
}

TEST_F(TweenTest, KindsMoveTheirProperty) {
  GameObject* o = world().createObject("W");
  Widget* w = o->add<Widget>();
  auto* alpha = o->add<TweenAlpha>();
  alpha->from = 0;
  alpha->to = 1;
  auto* scale = o->add<TweenScale>();
  scale->from = glm::vec3(0);
  scale->to = glm::vec3(2);
  auto* color = o->add<TweenColor>();
  color->from = {1, 0, 0, 1};
  color->to = {0, 0, 1, 1};
  auto* value = o->add<TweenValue>();
  value->from = 10;
  value->to = 20;
  auto* rot = o->add<TweenRotation>();
  rot->to = {0, 0, 90};
  // The order matters: alpha and colour write the same widget colour, and the colour tween,
  // sampled later, puts alpha back to 1.
  for (Tween* t : std::initializer_list<Tween*>{alpha, scale, color, value, rot}) {
    t->setEnabled(false);
    t->sample(0.5f);
  }
  EXPECT_FLOAT_EQ(w->color.b, 0.5f); // the colour tween ran after the alpha one
  EXPECT_FLOAT_EQ(w->color.a, 1.0f);
  EXPECT_EQ(o->transform().localScale(), glm::vec3(1));
  EXPECT_FLOAT_EQ(value->value(), 15);
  EXPECT_NEAR(o->transform().localEulerAngles().z, 45, 1e-3f);
  alpha->sample(0.25f);
  EXPECT_FLOAT_EQ(w->alpha(), 0.25f);
}

} // namespace
} // namespace engine::testing
