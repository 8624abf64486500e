/*
 * Feeds made-up touches, keys and mouse events into the engine's input and checks what a game
 * would read back. Events are queued between two frames; stepping the world by one frame turns
 * them into state, and only then do the checks read it. Two layers above raw state are covered as
 * well: a full-screen ad that takes input away from the game, and pointer handlers that compete
 * for touches by priority. A check placed before the frame step would still see the old state, so
 * the order of queue, step and read matters throughout.
 */
#include "engine/input/input.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/ad_network_client.h"
#include "engine/platform/full_screen_ad.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine {
namespace {

class InputTest : public testing::WorldTest {
protected:
  // Input is reached through its global accessor, so the tests and the frame step work on the same
  // state.
  Input& input() { return Input::get(); }
  void frame() { world().stepFrames(1); }
};

std::string phaseName(TouchPhase p) {
  switch (p) {
  case TouchPhase::Began:
    return "Began";
  case TouchPhase::Moved:
    return "Moved";
  case TouchPhase::Stationary:
    return "Stationary";
  case TouchPhase::Ended:
    return "Ended";
  case TouchPhase::Canceled:
    return "Canceled";
  }
  // The switch has no default, so this is reached only by a value outside the five enumerators.
  return "?";
}

TEST_F(InputTest, TouchGoesThroughItsPhasesWithDeltasSinceThePreviousFrame) {
  input().touchBegin(3, 100, 50);
  frame();
  ASSERT_EQ(input().touchCount(), 1);
  Touch t = input().touch(0);
  EXPECT_EQ(t.fingerId, 3);
  EXPECT_EQ(phaseName(t.phase), "Began");
  // A new touch has no previous position, so its first delta is zero rather than the distance from
  // the origin.
  EXPECT_EQ(t.deltaPosition, glm::vec2(0, 0));

  input().touchMove(3, 110, 45);
  input().touchMove(3, 130, 40); // two moves in one frame add up
  frame();
  t = input().touch(0);
  EXPECT_EQ(phaseName(t.phase), "Moved");
  EXPECT_EQ(t.position, glm::vec2(130, 40));
  // Measured from the last frame's position (100, 50), not from the move in between: 130 - 100 =
  // 30 and 40 - 50 = -10.
  EXPECT_EQ(t.deltaPosition, glm::vec2(30, -10));

  frame();
  t = input().touch(0);
  EXPECT_EQ(phaseName(t.phase), "Stationary");
  EXPECT_EQ(t.deltaPosition, glm::vec2(0, 0));

  input().touchEnd(3, 135, 40);
  frame();
  t = input().touch(0);
  EXPECT_EQ(phaseName(t.phase), "Ended");
  // The lift carries its own position, and the last bit of travel still counts: 135 - 130 = 5.
  EXPECT_EQ(t.deltaPosition, glm::vec2(5, 0));

  frame(); // Ended is seen for exactly one frame
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(InputTest, BeginAndEndInOneFrameAreSeenInTwoFrames) {
  // The tap queues its begin and end with no frame between. The end is held back by one frame, so
  // a reader that looks once a frame can't miss the touch.
  int id = input().tap(10, 20);
  frame();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().touch(0).fingerId, id);
  EXPECT_EQ(phaseName(input().touch(0).phase), "Began");
  frame();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(phaseName(input().touch(0).phase), "Ended");
  frame();
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(InputTest, TouchesAreOrderedByTouchDownAndCancelIsItsOwnPhase) {
  // The larger id goes down first, so sorting by finger id would give the opposite order and fail.
  input().touchBegin(7, 1, 1);
  frame();
  input().touchBegin(2, 2, 2);
  frame();
  ASSERT_EQ(input().touchCount(), 2);
  EXPECT_EQ(input().touch(0).fingerId, 7);
  EXPECT_EQ(input().touch(1).fingerId, 2);
  input().touchCancel(7);
  frame();
  EXPECT_EQ(phaseName(input().touch(0).phase), "Canceled");
  // The canceled touch keeps its index for one frame and then goes, moving finger 2 from index 1
  // to 0. An index is therefore no lasting identity; the finger id is.
  frame();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().touch(0).fingerId, 2);
}

TEST_F(InputTest, BadTouchIndexAndStrayEventsWarnWithoutChangingAnything) {
  testing::LogCapture log;
  input().touchMove(9, 1, 1);
  input().touchEnd(9);
  frame();
  EXPECT_EQ(input().touchCount(), 0);
  Touch t = input().touch(5);
  // A bad index gives a touch with finger id 0, which is also a usable id, so callers have to
  // check the count first.
  EXPECT_EQ(t.fingerId, 0);
  // One warning each for the stray move, the stray end and the bad index.
  EXPECT_EQ(log.warnings().size(), 3u);
}

TEST_F(InputTest, AnOpenFullScreenAdTakesTheTouchesAndKeysUntilItCloses) {
  testing::LogCapture log;
  auto& ads = world().service<AdNetworkClient>();
  AdUnitScript script;
  // The ad answers after 0.1 s, inside the 0.2 s advanced below, and then stays open for 2 s.
  script.latency = 0.1;
  script.showSeconds = 2;
  ads.setScript("r", script);
  std::shared_ptr<RewardedAd> ad;
  RewardedAd::load(
      "r", AdRequest{},
      [&](std::shared_ptr<RewardedAd> loaded, std::optional<AdError>) { ad = loaded; });
  world().advance(0.2);
  // Loading reports through the callback while time advances; without an ad the show call below
  // would dereference null.
  ASSERT_TRUE(ad);
  input().touchBegin(1, 100, 100);
  frame();
  ASSERT_EQ(input().touchCount(), 1);

  ad->show([](const AdReward&) {});
  frame(); // the ad opens at this frame's completions
  EXPECT_TRUE(ads.coversScreen());
  // A second frame is needed because the ad opened only at the end of the previous one; the finger
  // it took shows up as canceled now.
  frame();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().touch(0).phase, TouchPhase::Canceled) << "the ad took the finger";
  // Taps, the back key and a finger lifted while the ad shows never reach the game.
  input().tap(300, 300);
  input().touchBegin(4, 500, 200);
  input().pressKey(Key::Escape);
  input().touchEnd(1);
  // Collected over the whole loop, so input that leaks through in a single frame is enough to
  // fail.
  bool seen = false;
  for (int i = 0; i < 60; ++i) {
    frame();
    seen = seen || input().touchCount() > 0 || input().backKeyDown() || input().keyUp(Key::Escape);
  }
  EXPECT_FALSE(seen);
  world().advance(1.5);
  EXPECT_FALSE(ads.coversScreen());
  // The finger that went down on the ad is lifted after it closed: still the ad's.
  input().touchEnd(4);
  frame();
  EXPECT_EQ(input().touchCount(), 0);
  // A fresh tap and a fresh key press get through again, so the ad's hold ends with it and covers
  // only fingers that went down on it.
  input().tap(300, 300);
  frame();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().touch(0).phase, TouchPhase::Began);
  input().pressKey(Key::Escape);
  frame();
  EXPECT_TRUE(input().backKeyDown());
  // Lifting fingers 1 and 4 is not treated as stray, although the game no longer saw either of
  // them.
  EXPECT_TRUE(log.warnings().empty()) << log.warnings().front();
}

TEST_F(InputTest, KeysAreDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
  input().setKeyHeld(Key::W, true);
  frame();
  EXPECT_TRUE(input().keyDown(Key::W));
  EXPECT_TRUE(input().key(Key::W));
  // Nothing is queued here: a held key stays held without being set again, while its down edge
  // lasts one frame.
  frame();
  EXPECT_FALSE(input().keyDown(Key::W));
  EXPECT_TRUE(input().key(Key::W));
  input().setKeyHeld(Key::W, false);
  frame();
  EXPECT_TRUE(input().keyUp(Key::W));
  EXPECT_FALSE(input().key(Key::W));
  frame();
  EXPECT_FALSE(input().keyUp(Key::W));
}

TEST_F(InputTest, PressKeyIsDownThenUpAndEscapeIsTheBackKey) {
  // Press and release are queued together but come out in separate frames, as a tap's begin and
  // end do.
  input().pressKey(Key::Escape);
  frame();
  EXPECT_TRUE(input().backKeyDown());
  EXPECT_FALSE(input().keyUp(Key::Escape));
  frame();
  EXPECT_FALSE(input().backKeyDown());
  EXPECT_TRUE(input().keyUp(Key::Escape));
}

TEST_F(InputTest, KeyNamesReadInAnyCase) {
  struct Case {
    const char* name;
    std::optional<Key> key;
  };
  // Two names may share a key, as "escape" and "Back" do; unknown and empty names give no key
  // instead of a default one.
  for (auto [name, key] :
       {Case{"escape", Key::Escape}, Case{"Back", Key::Escape}, Case{"W", Key::W},
        Case{"7", Key::Alpha7}, Case{"enter", Key::Return}, Case{"space", Key::Space},
        Case{"f13", std::nullopt}, Case{"", std::nullopt}})
    EXPECT_EQ(keyFromName(name), key) << name;
  EXPECT_EQ(keyName(Key::Z), "z");
}

TEST_F(InputTest, MouseButtonsPositionDeltaAndWheel) {
  input().setMousePosition({10, 10});
  // This frame fixes the starting position, so the next delta is 25 - 10 = 15 and 5 - 10 = -5.
  frame();
  input().setMousePosition({25, 5});
  input().setMouseButton(0, true);
  input().scroll(1.5f);
  frame();
  EXPECT_TRUE(input().mouseButtonDown(0));
  EXPECT_TRUE(input().mouseButton(0));
  EXPECT_EQ(input().mouseDelta(), glm::vec2(15, -5));
  EXPECT_FLOAT_EQ(input().scrollWheel(), 1.5f);
  // With no new events the delta and the wheel fall back to zero instead of repeating their last
  // values.
  frame();
  EXPECT_FALSE(input().mouseButtonDown(0));
  EXPECT_EQ(input().mouseDelta(), glm::vec2(0, 0));
  EXPECT_FLOAT_EQ(input().scrollWheel(), 0.0f);
  input().setMouseButton(0, false);
  frame();
  EXPECT_TRUE(input().mouseButtonUp(0));
  EXPECT_FALSE(input().mouseButton(7));
}

// A layer that takes pointers inside x < `edge` and records what it saw.
class FakeLayer : public PointerHandler {
public:
  FakeLayer(int priority, float edge, std::string name)
      : m_priority(priority), m_edge(edge), m_name(std::move(name)) {}
  int priority() const override { return m_priority; }
  bool pointerDown(const Touch& t) override {
    // Returning false passes the pointer on to the next layer. The refusal isn't recorded, so a
    // "down" entry means this layer took it.
    if (t.position.x >= m_edge) return false;
    seen.push_back(m_name + " down " + std::to_string(t.fingerId));
    return true;
  }
  void pointerMove(const Touch& t) override {
    seen.push_back(m_name + " move " + std::to_string(static_cast<int>(t.deltaPosition.x)));
  }
  void pointerUp(const Touch& t, bool canceled) override {
    seen.push_back(m_name + (canceled ? " cancel " : " up ") + std::to_string(t.fingerId));
  }
  void afterPointers(const std::vector<Touch>& released) override {
    for (auto& t : released) seen.push_back(m_name + " released " + std::to_string(t.fingerId));
  }
  // Every layer writes to the same list, which makes the order of calls between layers visible.
  std::vector<std::string>& seen = testing::events();

private:
  int m_priority;
  float m_edge;
  std::string m_name;
};

TEST_F(InputTest, PointersGoToTheFirstLayerThatTakesThemAndRawTouchesStayVisible) {
  FakeLayer top(50, 100, "top"), low(40, 1000, "low");
  // The lower priority is added first, so the result can't come from the order of adding.
  Input::addHandler(&low);
  Input::addHandler(&top);
  input().touchBegin(0, 50, 10);  // both would take it: the higher priority does
  input().touchBegin(1, 500, 10); // only the lower one takes it
  frame();
  input().touchMove(0, 60, 10);
  input().touchEnd(1);
  frame();
  EXPECT_EQ(input().touchCount(), 2); // raw touches are there whoever took them
  input().touchCancel(0);
  frame();
  // The layers live on this test's stack and were handed over by address, so they are removed
  // before they go out of scope.
  Input::removeHandler(&top);
  Input::removeHandler(&low);
  // Moves and lifts go only to the layer that took the finger, but released fingers are reported
  // to both: "top" hears of finger 1, which it had refused.
  std::vector<std::string> expected{"top down 0",   "low down 1",     "top move 10",
                                    "low up 1",     "top released 1", "low released 1",
                                    "top cancel 0", "top released 0", "low released 0"};
  EXPECT_EQ(testing::events(), expected);
}

TEST_F(InputTest, MouseLeftButtonActsAsAPointer) {
  FakeLayer layer(50, 100, "m");
  Input::addHandler(&layer);
  input().setMousePosition({20, 20});
  input().setMouseButton(0, true);
  frame();
  input().setMousePosition({27, 20});
  frame();
  input().setMouseButton(0, false);
  frame();
  Input::removeHandler(&layer);
  // The mouse reaches the layers as pointer -1 without being counted among the touches.
  EXPECT_EQ(input().touchCount(), 0);
  std::vector<std::string> expected{"m down -1", "m move 7", "m up -1", "m released -1"};
  EXPECT_EQ(testing::events(), expected);
}

} // namespace
} // namespace engine
