/*
 * Follows a spent cartridge from the gun to its removal. It consists of two objects, a physical
 * one that carries ShellEjection and a visible one that trails it, and eject() creates and links
 * both. They ride as children of the gun, then come loose, and go when their duration ends, when
 * they land on the removal layer or when they land while the player rides a mover. The tests hold
 * them through Ref, which turns false once the object is gone.
 */
#include "game/player/shell_ejection.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/time.h"
#include "tests/game/player/weapon_fixture.h"

namespace {

using player_testing::WeaponRigTest;

// The rig holding the RPD, standing still on the floor, throwing out one spent cartridge.
class ShellEjectionTest : public WeaponRigTest {
public:
  void SetUp() override {
    WeaponRigTest::SetUp();
    buildWithGun(5);
    advance(1.5);
    // A fatal failure in SetUp skips the test body, so no test runs with the player still in the
    // air.
    ASSERT_TRUE(walker()->grounded);
  }

  ShellEjection* eject() {
    auto& world = engine::World::get();
    auto& content = *world.content();
    engine::Transform& cam = engine::Camera::main()->transform();
    // Both objects start at this one point, 1 ahead of the camera and 0.3 to its right, with no
    // rotation.
    glm::vec3 at = cam.position() + cam.forward() * 1.0f + cam.right() * 0.3f;
    engine::GameObject* physical =
        world.instantiate(content.loadTemplate("Effects/ShellCasing"), at, glm::quat(1, 0, 0, 0));
    engine::GameObject* visible = world.instantiate(content.loadTemplate("Effects/ShellCasingMesh"),
                                                    at, glm::quat(1, 0, 0, 0));
    auto* shell = physical->get<ShellEjection>();
    // The links are set before any frame runs, since after a single frame the tests already expect
    // both objects to be children of the gun.
    shell->playerObj = playerObject();
    shell->gunObj = heldObject();
    shell->lerpShell = visible;
    return shell;
  }
};

TEST_F(ShellEjectionTest, RidesOnTheGunThenFliesFreeAndIsRemovedAfterItsDuration) {
  // Set on the gun before the shell exists; the shell is expected to have taken the value over
  // after its first frame.
  held()->shellDuration = 2;
  ShellEjection* shell = eject();
  engine::Ref<engine::GameObject> physical(shell->gameObject());
  engine::Ref<engine::GameObject> visible(shell->lerpShell.get());
  stepFrames(1);
  float started = engine::Time::time();
  EXPECT_EQ(physical->parent(), heldObject());
  EXPECT_EQ(visible->parent(), heldObject());
  EXPECT_EQ(shell->shellDuration, 2);
  EXPECT_TRUE(shell->parentState);

  advance(0.2);
  EXPECT_TRUE(shell->parentState) << "too soon to leave the gun";
  // That makes 0.45 s since the first frame, so the shell leaves the gun somewhere between 0.2 and
  // 0.45 s.
  advance(0.25);
  EXPECT_FALSE(shell->parentState);
  EXPECT_EQ(physical->parent(), nullptr);
  EXPECT_EQ(visible->parent(), nullptr);

  // The visible shell trails the physical one.
  stepFrames(3);
  EXPECT_LT(glm::distance(visible->transform().position(), physical->transform().position()), 0.3f);

  while (physical && engine::Time::time() - started < 2.1f) stepFrames(1);
  // The loop ends at removal or at 2.1 s, so a shell that stays fails here instead of hanging the
  // test.
  EXPECT_FALSE(physical);
  EXPECT_FALSE(visible);
  EXPECT_NEAR(engine::Time::time() - started, 2.0f, 0.05f);
}

TEST_F(ShellEjectionTest, LandingClinksOnceAndTheRemovalLayerTakesItAtOnce) {
  struct Case {
    int layer;
    bool removed;
  };
  for (auto [layer, removed] : {Case{0, false}, Case{ShellEjection::kRemovalLayer, true}}) {
    // Drops the sounds of the setup and of the previous case, so that the count below belongs to
    // this shell alone.
    clearSounds();
    ShellEjection* shell = eject();
    engine::Ref<engine::GameObject> physical(shell->gameObject());
    engine::Ref<engine::GameObject> visible(shell->lerpShell.get());
    // The ledge is 0.1 thick and centred 0.3 below the shell, which puts its top 0.25 below.
    glm::vec3 below = physical->transform().position() - glm::vec3(0, 0.3f, 0);
    engine::GameObject* ledge = engine::World::get().createObject("Ledge");
    ledge->setLayer(layer);
    ledge->transform().setPosition(below);
    ledge->add<engine::BoxCollider>()->setSize({1, 0.1f, 1});
    advance(0.8);
    int clinks = 0;
    for (auto& name : soundsAtPoint())
      if (name.rfind("shellDrop", 0) == 0) ++clinks;
    EXPECT_EQ(clinks, 1) << "layer " << layer;
    EXPECT_EQ(!physical, removed) << "layer " << layer;
    EXPECT_EQ(!visible, removed) << "layer " << layer;
    // On the plain layer the shell outlives the check and is cleared here, while on the removal
    // layer both references are already empty.
    if (physical) engine::World::get().destroy(physical.get());
    if (visible) engine::World::get().destroy(visible.get());
    engine::World::get().destroy(ledge);
    stepFrames(1);
  }
}

TEST_F(ShellEjectionTest, OnAMoverTheShellsLeaveLaterAndGoAtTheirFirstTouch) {
  auto& world = engine::World::get();
  engine::GameObject* platform = world.createObject("Platform");
  platform->transform().setPosition(playerObject()->transform().position());
  // Having a parent above the player is what makes this a ride on a mover.
  playerObject()->setParent(platform, true);
  ShellEjection* shell = eject();
  engine::Ref<engine::GameObject> physical(shell->gameObject());
  glm::vec3 below = physical->transform().position() - glm::vec3(0, 0.4f, 0);
  // A shell thrown out by a player on the floor has left the gun by about this time, as the first
  // test shows; here it leaves between 0.45 and 0.55 s.
  advance(0.45);
  EXPECT_TRUE(shell->parentState) << "the rig's own root does not count, the mover does";
  EXPECT_EQ(physical->parent(), heldObject());
  engine::GameObject* floor = world.createObject("Step");
  // The step lies 0.9 below the point of ejection and is given no layer, so the removal comes from
  // the ride and not from the removal layer.
  floor->transform().setPosition(below - glm::vec3(0, 0.5f, 0));
  floor->add<engine::BoxCollider>()->setSize({2, 0.1f, 2});
  advance(0.1);
  EXPECT_FALSE(shell->parentState);
  advance(1.0);
  EXPECT_FALSE(physical) << "a shell landing while the player rides is removed";
}

} // namespace
