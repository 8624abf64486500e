/*
 * Checks how the weapon holder names guns, loads them into slots, switches between them over time
 * and puts them away on death. Most tests build the rig with buildWithGun(5), which puts 6_RPD
 * into slot 1 beside the unarmed object in slot 0, then ask for a weapon by index and let game
 * time run. A switch takes effect only after frames have passed, so the checks depend on where the
 * clock stands. Objects are compared by pointer where a second copy of the same gun has to be told
 * from the first.
 */
#include "game/player/player_weapons.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/scene/time.h"
#include "game/player/fps_player.h"
#include "tests/game/player/weapon_fixture.h"

namespace {

using player_testing::WeaponRigTest;

TEST(PlayerWeaponsNames, WeaponObjectsAreNamedByIndexAndGun) {
  struct Case {
    int index;
    const char* name;
  };
  // Index 0 has an exclamation mark instead of a number. Index 31 ends in 30, the index less one,
  // where the others have a gun's name.
  for (auto c : {Case{0, "!Unarmed"}, Case{1, "1_RPG"}, Case{6, "6_RPD"}, Case{21, "21_M16"},
                 Case{23, "23_CZ83"}, Case{24, "24_BOMB"}, Case{31, "31_30"}}) {
    EXPECT_EQ(PlayerWeapons::weaponName(c.index), c.name) << c.index;
    EXPECT_EQ(PlayerWeapons::weaponPath(c.index), std::string("Weapons/") + c.name) << c.index;
  }
}

class PlayerWeaponsTest : public WeaponRigTest {};

TEST_F(PlayerWeaponsTest, TheSelectedGunIsLoadedIntoSlotOneAtOnceAtTheStart) {
  buildWithGun(5);
  engine::GameObject* rpd = weapons()->objectAt(1);
  ASSERT_NE(rpd, nullptr);
  EXPECT_EQ(rpd->name(), "6_RPD");
  EXPECT_EQ(rpd->parent(), weapons()->gameObject());
  EXPECT_TRUE(rpd->activeInHierarchy());
  EXPECT_EQ(weapons()->currentWeapon, 1);
  // The slot and the gun's own weaponNumber are separate counts: the gun in slot 1 carries
  // weaponNumber 0.
  EXPECT_EQ(held()->weaponNumber, 0);
  // The unarmed object is put away.
  EXPECT_FALSE(weapons()->objectAt(0)->activeSelf());
}

TEST_F(PlayerWeaponsTest, ASwitchLowersForAMomentAndLoadsEachGunOnce) {
  buildWithGun(5);
  advance(1.5); // past the quiet start of the level
  engine::GameObject* rpd = weapons()->objectAt(1);
  // Counted before the switch, so one more child afterwards means one load, and the same count
  // after going back means no second load.
  int children = weapons()->gameObject()->childCount();

  weapons()->SelectWeapon(21);
  stepFrames(1);
  EXPECT_EQ(weapons()->currentWeapon, 1) << "the old gun is still being lowered";
  EXPECT_TRUE(weapons()->switching);
  // The slot changes once kLowerTime is over; the extra 0.05 s keeps the check clear of that edge.
  advance(PlayerWeapons::kLowerTime + 0.05);
  ASSERT_EQ(weapons()->currentWeapon, 2);
  EXPECT_EQ(heldObject()->name(), "21_M16");
  EXPECT_TRUE(heldObject()->activeInHierarchy());
  EXPECT_FALSE(rpd->activeSelf());
  EXPECT_EQ(weapons()->gameObject()->childCount(), children + 1);

  // Going back finds the loaded gun again instead of loading another.
  weapons()->SelectWeapon(6);
  advance(PlayerWeapons::kLowerTime + 0.05);
  EXPECT_EQ(weapons()->currentWeapon, 1);
  // A fresh copy would also be named 6_RPD, so only the pointer shows that the object was reused.
  EXPECT_EQ(heldObject(), rpd);
  EXPECT_TRUE(rpd->activeInHierarchy());
  EXPECT_EQ(weapons()->gameObject()->childCount(), children + 1);
}

TEST_F(PlayerWeaponsTest, AGunLoadedForTheFirstTimeGetsItsReadyStepAsAnyLaterDraw) {
  buildWithGun(5);
  advance(2.5); // past the level's first two seconds, which draw without the ready step
  weapons()->SelectWeapon(21);
  // No frame runs between the request and this reading, so a later startTime must come from the
  // draw during the wait.
  float asked = engine::Time::time();
  advance(PlayerWeapons::kLowerTime + 0.05);
  ASSERT_EQ(heldObject()->name(), "21_M16");
  EXPECT_GT(held()->startTime, asked) << "the first draw of the loaded gun is timed";
  auto* anim =
      held()->weaponMesh.get() ? held()->weaponMesh.get()->get<engine::Animation>() : nullptr;
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->isPlaying("Ready")) << "and cross-fades to its ready pose";
  // The gun already loaded is drawn the same way.
  weapons()->SelectWeapon(6);
  asked = engine::Time::time();
  advance(PlayerWeapons::kLowerTime + 0.05);
  ASSERT_EQ(heldObject()->name(), "6_RPD");
  EXPECT_GT(held()->startTime, asked);
}

TEST_F(PlayerWeaponsTest, SwitchingBlocksForItsWholeTime) {
  buildWithGun(5);
  advance(1.5);
  weapons()->SelectWeapon(21);
  stepFrames(1);
  float start = weapons()->switchTime;
  // The loop stops 0.02 s early, a little more than one 60 Hz frame, so that the last pass cannot
  // step over the end of the block. The 0.05 s after it then crosses that end.
  while (engine::Time::time() < start + PlayerWeapons::kSwitchBlock - 0.02f) {
    ASSERT_TRUE(weapons()->switching) << engine::Time::time() - start;
    stepFrames(1);
  }
  advance(0.05);
  EXPECT_FALSE(weapons()->switching);
}

TEST_F(PlayerWeaponsTest, SelectingTheGunInHandPutsItIntoTheOtherSlotToo) {
  buildWithGun(5);
  advance(1.5);
  engine::GameObject* rpd = heldObject();
  weapons()->SelectWeapon(6);
  advance(PlayerWeapons::kLowerTime + 0.05);
  EXPECT_EQ(weapons()->currentWeapon, 2);
  EXPECT_EQ(weapons()->objectAt(2), rpd);
  // The gun being put away and the gun being drawn are one object here, so putting the old one
  // away must not leave it inactive.
  EXPECT_TRUE(rpd->activeInHierarchy());
}

TEST_F(PlayerWeaponsTest, AMissingWeaponResourceChangesNothing) {
  buildWithGun(5);
  // The capture has to exist before the request, or the load error would be missed.
  engine::testing::LogCapture log;
  weapons()->SelectWeapon(40);
  advance(0.5);
  EXPECT_EQ(weapons()->currentWeapon, 1);
  EXPECT_EQ(heldObject()->name(), "6_RPD");
  // This must stop the test when nothing was logged, because front() on an empty list is
  // undefined.
  ASSERT_FALSE(log.errors().empty());
  EXPECT_NE(log.errors().front().find("Weapons/40_39"), std::string::npos);
}

TEST_F(PlayerWeaponsTest, DeathLaterInTheLevelPutsTheGunAwayAtOnce) {
  buildWithGun(5);
  advance(2.0);
  record().blood = 0;
  weapons()->DropIndicatedWeapon1(0);
  // No frame has run since the call, so the change to slot 0 is immediate and skips the lowering
  // of a normal switch.
  EXPECT_EQ(weapons()->currentWeapon, 0);
  EXPECT_TRUE(weapons()->deadDropped);
  EXPECT_TRUE(weapons()->objectAt(0)->activeInHierarchy());
  EXPECT_FALSE(weapons()->objectAt(1)->activeSelf());
}

TEST_F(PlayerWeaponsTest, TheHolderNoticesADeathByItselfOnceTheLevelIsUnderWay) {
  struct Case {
    double after;
    bool putAway;
  };
  // A death 0.2 s after the build leaves the gun in hand, and one at 1.5 s puts it away. Each case
  // needs a level that has just begun, so the loop calls SetUp and TearDown itself, inside the
  // pair that the framework runs.
  for (auto c : {Case{0.2, false}, Case{1.5, true}}) {
    SCOPED_TRACE(c.after);
    SetUp();
    buildWithGun(5);
    advance(c.after);
    record().blood = 0;
    stepFrames(2);
    EXPECT_EQ(weapons()->deadDropped, c.putAway);
    EXPECT_EQ(weapons()->currentWeapon, c.putAway ? 0 : 1);
    TearDown();
  }
}

TEST_F(PlayerWeaponsTest, TheHolderFollowsTheCamera) {
  buildWithGun(5);
  teleport({3, 1, 2});
  advance(0.5);
  glm::vec3 cam = engine::Camera::main()->transform().position();
  glm::vec3 holder = weapons()->gameObject()->transform().position();
  EXPECT_NEAR(glm::distance(cam, holder), 0.0f, 1e-4f);
}

} // namespace
