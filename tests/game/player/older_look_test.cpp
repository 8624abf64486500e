/*
 * Covers an older look control, a drag area and a few decoration components. The look is driven by
 * touches and stepped frames, the drag area by pointer events fired straight at its trigger. The
 * game manager and the sensitivity are globals, so they are filled in before a test creates its
 * components.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_event_trigger.h"
#include "game/player/decoration/bb_full.h"
#include "game/player/decoration/fan_rotate.h"
#include "game/player/decoration/keep_pos.h"
#include "game/player/move_zn.h"
#include "game/player/smooth_mouse_look_old.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "tests/game/player/world_objects_fixture.h"

namespace {

using world_objects_testing::WorldObjectsTest;

class OlderLookTest : public WorldObjectsTest {
public:
  void SetUp() override {
    WorldObjectsTest::SetUp();
    GameR::gameManager = std::make_unique<GameManagerR>();
    GameR::sensitivityValue = 0.5f;
  }
  void TearDown() override {
    // The base fixture finishes first, so the manager still exists for whatever runs during its
    // TearDown.
    WorldObjectsTest::TearDown();
    GameR::gameManager.reset();
  }
};

TEST_F(OlderLookTest, TheOldLookPlacesThePlayerAndTurnsByADragOnlyWhileTimeRuns) {
  auto& world = engine::World::get();
  // The look takes the player's starting place from this tree: a tagged root, the map below it and
  // the numbered points below that. The tree and the tagged player must exist before the look is
  // added, because the placing happens at that moment.
  engine::GameObject* points = world.createObject("PlayerPosition");
  points->setTag("PlayerPosition");
  engine::GameObject* map = world.createObject("Map1");
  map->setParent(points, false);
  for (int k = 0; k < 5; ++k) {
    engine::GameObject* p = world.createObject("PlayerPos" + std::to_string(k));
    p->setParent(map, false);
    // The points differ in x, from 3 to 7, but share z 7, so the check on z holds whichever point
    // is chosen.
    p->transform().setPosition({3.0f + k, 1, 7});
  }
  engine::GameObject* player = world.createObject("Player");
  player->setTag("Player");
  engine::GameObject* holder = world.createObject("Holder");
  auto* look = holder->add<SmoothMouseLookOld>();
  // Placed when created, before any frame.
  EXPECT_FLOAT_EQ(player->transform().position().z, 7.0f);
  stepFrames(2);
  EXPECT_EQ(SmoothMouseLookOld::smoothMouseLook.get(), look);

  // A drag on the right of the screen turns the holder; frozen time turns nothing.
  auto& input = engine::Input::get();
  // The first 40 units of the drag come while time stands still and must leave rotationX at 0; the
  // next 40 come after time runs again and must turn it.
  engine::Time::setTimeScale(0);
  input.touchBegin(3, 600, 200);
  stepFrames(1);
  input.touchMove(3, 640, 200);
  stepFrames(1);
  EXPECT_FLOAT_EQ(look->rotationX, 0.0f);
  engine::Time::setTimeScale(1);
  input.touchMove(3, 680, 200);
  stepFrames(1);
  EXPECT_GT(look->rotationX, 0.0f);
  input.touchEnd(3);
  stepFrames(1);
  // Once the finger is up, inputY and rotationY must agree exactly, with no turn left over between
  // them.
  EXPECT_EQ(look->inputY, look->rotationY);
}

TEST_F(OlderLookTest, TheDragAreaKeepsTheLastDeltaUntilTheDragEnds) {
  engine::GameObject* area = engine::World::get().createObject("DragArea");
  auto* zn = area->add<MoveZn>();
  // Instance is set as soon as the component is added, before any frame.
  EXPECT_EQ(MoveZn::Instance.get(), zn);
  auto& trigger = engine::UiEventTrigger::of(*area);
  engine::PointerEvent drag;
  drag.kind = engine::PointerEventKind::Drag;
  drag.delta = {3, -4};
  trigger.fire(drag);
  EXPECT_FLOAT_EQ(zn->lookX, 3);
  EXPECT_FLOAT_EQ(zn->lookY, -4);
  engine::PointerEvent end;
  end.kind = engine::PointerEventKind::EndDrag;
  trigger.fire(end);
  EXPECT_FLOAT_EQ(zn->lookX, 0);
  EXPECT_FLOAT_EQ(zn->lookY, 0);
}

TEST_F(OlderLookTest, DecorationTurnsAndHoldsWithoutTouchingTheSharedRandomSource) {
  auto& world = engine::World::get();
  // Seeding twice with the same number rewinds the source: the first draw shows which value comes
  // next. If the fan drew from the shared source when added, the later draw would give the
  // following value and the check would fail.
  engine::reseedShared(9);
  float expected = engine::sharedRandom().value();
  engine::reseedShared(9);
  engine::GameObject* fan = world.createObject("Fan");
  fan->transform().setPosition({2, 3, 4});
  auto* spin = fan->add<FanRotate1>();
  EXPECT_EQ(engine::sharedRandom().value(), expected);
  // Whatever the fan draws, its speed lies between one and two times factor.
  EXPECT_GE(spin->m_Speed, spin->factor);
  EXPECT_LE(spin->m_Speed, 2 * spin->factor);

  engine::GameObject* parent = world.createObject("Parent");
  engine::GameObject* held = world.createObject("Held");
  held->setParent(parent, false);
  held->transform().setLocalPosition({1, 1, 1});
  held->add<KeepPos>();
  // No camera named "MainCamera": the billboard stays as it is.
  engine::GameObject* board = world.createObject("Board");
  board->add<BBFull>()->_RotSpeed = 90;
  glm::quat before = board->transform().rotation();
  stepFrames(3);
  // The child was put at (1, 1, 1) and has been pulled back to its parent's origin.
  EXPECT_EQ(held->transform().localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(board->transform().rotation(), before);
  EXPECT_FLOAT_EQ(fan->transform().position().y, 3.0f);
}

} // namespace
