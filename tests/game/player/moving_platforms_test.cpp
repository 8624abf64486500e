/*
 * Tests moving world objects and trigger components one at a time. The elevator and the platform
 * run through stepped frames between marker objects, while the triggers are entered by calling
 * onTriggerEnter directly, so no physics contact has to be arranged. The crush test also builds
 * the global player record and game manager it needs, because the kill shows up there.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/world.h"
#include "game/player/edge_climb_trigger_activate.h"
#include "game/player/elevator_crush_collider.h"
#include "game/player/fps_player.h"
#include "game/player/moving_elevator.h"
#include "game/player/moving_platform.h"
#include "game/player/player_r_manager.h"
#include "game/player/remove_template_root.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/player_r.h"
#include "tests/game/player/world_objects_fixture.h"

namespace {

using world_objects_testing::WorldObjectsTest;

class MovingPlatformsTest : public WorldObjectsTest {
public:
  // The elevator and the platform take their end points as objects, not as coordinates, so a bare
  // object stands in for each position.
  engine::GameObject* pointAt(glm::vec3 p) {
    engine::GameObject* o = engine::World::get().createObject("Point");
    o->transform().setPosition(p);
    return o;
  }
};

TEST_F(MovingPlatformsTest, AnElevatorCoversSixtyTimesItsSpeedASecondAtAnyFrameRate) {
  // Speed is counted per sixtieth of a second: 0.05 * 60 = 3 units in one second, whether that
  // second has 60, 30 or 20 frames.
  for (double frame : {1.0 / 60.0, 1.0 / 30.0, 1.0 / 20.0}) {
    auto& world = engine::World::get();
    world.setFrameStep(frame);
    // The smoothed frame time settles on the new rate first.
    advance(3.0);
    engine::GameObject* lift = world.createObject("Lift");
    auto* elevator = lift->add<MovingElevator>();
    elevator->speed = 0.05f;
    // At 3 units a second, a point 20 below is out of reach in this test, so no turn falls into
    // the measured second.
    elevator->pointB = pointAt({0, -20, 0});
    stepFrames(2);
    // It first rises a frame's step above its start, then heads down.
    EXPECT_EQ(elevator->direction, -1) << frame;
    float before = lift->transform().position().y;
    advance(1.0);
    EXPECT_NEAR(before - lift->transform().position().y, 3.0f, 0.01f) << frame;
    world.destroy(lift);
  }
}

TEST_F(MovingPlatformsTest, AnElevatorTurnsAtItsLowerPointAndBackAtItsStart) {
  engine::GameObject* lift = engine::World::get().createObject("Lift");
  lift->transform().setPosition({0, 4, 0});
  auto* elevator = lift->add<MovingElevator>();
  elevator->speed = 0.05f;
  elevator->pointB = pointAt({0, 1, 0});
  // The way from 4 down to 1 takes 1 s at 3 units a second. At 1.1 s the lift has turned and is
  // about 0.3 above the lower point.
  advance(1.1);
  EXPECT_EQ(elevator->direction, 1);
  EXPECT_LT(lift->transform().position().y, 1.5f);
  // Now 2.15 s in: the lift was back at 4 after about 2 s and has come down again by about 0.45,
  // which is still above 3.5.
  advance(1.05);
  EXPECT_EQ(elevator->direction, -1);
  EXPECT_GT(lift->transform().position().y, 3.5f);
  EXPECT_LT(lift->transform().position().y, 4.1f);
}

TEST_F(MovingPlatformsTest, APlatformSlidesDiagonallyAndStartsBackFromBeyondPointB) {
  engine::GameObject* deck = engine::World::get().createObject("Deck");
  // The deck starts at z 9, outside the stretch from 0 to 6, so it must head back towards pointA
  // at once.
  deck->transform().setPosition({0, 0, 9});
  auto* platform = deck->add<MovingPlatform>();
  platform->speed = 0.05f;
  platform->pointA = pointAt({0, 0, 0});
  platform->pointB = pointAt({0, 0, 6});
  stepFrames(1);
  glm::vec3 before = deck->transform().position();
  advance(0.5);
  glm::vec3 after = deck->transform().position();
  EXPECT_EQ(platform->direction, -1);
  // Half a second at 3 units a second makes 1.5.
  EXPECT_NEAR(after.z - before.z, -1.5f, 0.05f);
  // Along the diagonal: x moves as much as z, the other way.
  EXPECT_NEAR(after.x - before.x, 1.5f, 0.05f);
  EXPECT_FLOAT_EQ(after.y, 0);
}

TEST_F(MovingPlatformsTest, TheCrushKillsThePlayerOnceWhateverTheDefence) {
  PlayerRManager::player = std::make_unique<PlayerR>();
  GameR::gameManager = std::make_unique<GameManagerR>();
  GameR::gameState = GameState::GAMEPLAY;
  // With this defence set, the crush must still take the blood all the way to 0.
  PlayerRManager::player->defensePower = 0.3f;

  auto& world = engine::World::get();
  engine::GameObject* playerObject = world.createObject("Player");
  auto* fps = playerObject->add<FPSPlayer>();
  // This collider sits on the object that carries FPSPlayer; the crate below has the same kind of
  // collider without it.
  auto* body = playerObject->add<engine::SphereCollider>();
  engine::GameObject* under = world.createObject("Crush");
  auto* crush = under->add<ElevatorCrushCollider>();
  crush->squishSnd = engine::AudioClip::make("squish", 0.3);

  // Anything but the player passes unharmed.
  engine::GameObject* crate = world.createObject("Crate");
  crush->onTriggerEnter(*crate->add<engine::SphereCollider>());
  EXPECT_FALSE(crush->fxPlayed);

  crush->onTriggerEnter(*body);
  EXPECT_FLOAT_EQ(PlayerRManager::player->blood, 0);
  EXPECT_TRUE(GameR::gameManager->bGameOver);
  EXPECT_TRUE(crush->fxPlayed);
  ASSERT_EQ(soundsAtPoint(), std::vector<std::string>{"squish"});

  // The blood is filled up again so that a second kill would show. The crush has already gone off
  // once, so the blood stays at 100 and no second sound is heard.
  PlayerRManager::player->blood = 100;
  crush->onTriggerEnter(*body);
  EXPECT_FLOAT_EQ(PlayerRManager::player->blood, 100);
  EXPECT_EQ(soundsAtPoint().size(), 1u);
  EXPECT_NE(fps, nullptr);
  // The manager is now marked as game over; dropping it keeps that state out of later tests.
  GameR::gameManager.reset();
}

TEST_F(MovingPlatformsTest, AnythingEnteringTheEdgeTriggerSwitchesTheClimbTriggerOn) {
  auto& world = engine::World::get();
  engine::GameObject* climb = world.createObject("Climb");
  auto* box = climb->add<engine::BoxCollider>();
  box->setTrigger(true);
  // Starts switched off, so only the edge trigger's call can make the last check true.
  box->setEnabled(false);
  auto* edge = world.createObject("Edge")->add<EdgeClimbTriggerActivate>();
  edge->triggerToActivate = box;
  edge->onTriggerEnter(*world.createObject("Any")->add<engine::SphereCollider>());
  EXPECT_TRUE(box->enabled());
}

TEST_F(MovingPlatformsTest, RemoveTemplateRootFreesItsChildrenThenGoes) {
  auto& world = engine::World::get();
  engine::GameObject* holder = world.createObject("Holder");
  // The holder stays inactive while the tree is built, so the remover does not act before its
  // children are listed. Activating the holder further down sets it off, and the result is there
  // without stepping a frame.
  holder->setActive(false);
  engine::GameObject* root = world.createObject("Root");
  root->setParent(holder, false);
  root->transform().setLocalPosition({5, 0, 0});
  engine::GameObject* a = world.createObject("A");
  a->setParent(root, false);
  a->transform().setLocalPosition({1, 0, 0});
  engine::GameObject* b = world.createObject("B");
  b->setParent(root, false);
  auto* remover = root->add<RemoveTemplateRoot>();
  remover->children = {a, b};
  holder->setActive(true);
  EXPECT_TRUE(root->isDestroyed());
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), nullptr);
  // 5 from the root plus 1 of its own: a freed child keeps its place in the world.
  EXPECT_FLOAT_EQ(a->transform().position().x, 6);

  // With nothing to free the root stays.
  engine::GameObject* lone = world.createObject("Lone");
  lone->add<RemoveTemplateRoot>();
  EXPECT_FALSE(lone->isDestroyed());
}

} // namespace
