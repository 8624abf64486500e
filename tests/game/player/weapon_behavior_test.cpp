#include "game/player/weapon_behavior.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "game/player/ironsights.h"
#include "game/player/smooth_mouse_look.h"
#include "tests/game/player/weapon_fixture.h"

namespace {

using player_testing::DamageReceiver;
using player_testing::WeaponRigTest;

constexpr int kRifle = 1;   // SCAR, automatic.
constexpr int kPistol = 21; // DesertEagle, one shot per press.

class WeaponBehaviorTest : public WeaponRigTest {
protected:
  // Lets the gun finish coming up after the level start.
  void settle() { advance(1.0); }
};

TEST_F(WeaponBehaviorTest, TheTagOfTheFirstColliderHitDecidesTheHeadShotFlag) {
  struct Case {
    const char* tag;
    std::vector<bool> heard;
  };
  for (const auto& c :
       {Case{"GangsterHead", {true}}, Case{"GangsterBody", {false}}, Case{"Untagged", {}}}) {
    SCOPED_TRACE(c.tag);
    SetUp();
    buildWithGun(kPistol);
    settle();
    DamageReceiver* target = placeTarget(c.tag);
    stepFrames(2);
    holdFire(true);
    stepFrames(3);
    holdFire(false);
    stepFrames(2);
    EXPECT_EQ(target->heard, c.heard);
    EXPECT_EQ(held()->bulletsLeft, 29) << "a shot that hits nothing still uses its bullet";
    TearDown();
  }
}

TEST_F(WeaponBehaviorTest, AnAutomaticGunFiresAtTheRecordsRateAndWritesItsRecord) {
  buildWithGun(kRifle, 30, 3, 0.1f);
  settle();
  DamageReceiver* target = placeTarget("GangsterBody");
  int shotsBefore = record().shootCount;
  holdFire(true);
  stepFrames(60); // one second at 60 Hz
  holdFire(false);
  stepFrames(2);
  EXPECT_EQ(target->heard.size(), 10u);
  EXPECT_EQ(held()->bulletsLeft, 20);
  EXPECT_EQ(gunRecord(kRifle)->bullets, 20);
  EXPECT_EQ(record().shootCount - shotsBefore, 10);
  // Another gun's record is left alone.
  EXPECT_NE(gunRecord(kPistol)->bullets, 20);
}

TEST_F(WeaponBehaviorTest, TheMagazineRunsDryAndTheGunStops) {
  buildWithGun(kRifle, 3, 0, 0.1f);
  settle();
  DamageReceiver* target = placeTarget("GangsterHead");
  holdFire(true);
  stepFrames(90);
  holdFire(false);
  EXPECT_EQ(target->heard, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(held()->bulletsLeft, 0);
  EXPECT_EQ(gunRecord(kRifle)->bullets, 0);
}

TEST_F(WeaponBehaviorTest, APistolFiresOncePerPress) {
  buildWithGun(kPistol);
  settle();
  DamageReceiver* target = placeTarget("GangsterBody");
  for (int press = 1; press <= 3; ++press) {
    holdFire(true);
    stepFrames(60);
    holdFire(false);
    stepFrames(6);
    EXPECT_EQ(target->heard.size(), static_cast<size_t>(press)) << "press " << press;
  }
}

TEST_F(WeaponBehaviorTest, NoShotWhileSwitchingReloadingOrBeforeTheGunIsReady) {
  buildWithGun(kRifle);
  settle();
  DamageReceiver* target = placeTarget("GangsterBody");

  // A reload in progress.
  playerObject()->get<Ironsights>()->reloading = true;
  EXPECT_FALSE((held()->Fire(), held()->shooting));
  playerObject()->get<Ironsights>()->reloading = false;

  // A switch: blocked for its whole time, then the new gun fires.
  gunRecord(kPistol)->bullets = 12;
  weapons()->SelectWeapon(kPistol + 1);
  stepFrames(1);
  holdFire(true);
  advance(PlayerWeapons::kSwitchBlock - 0.1);
  EXPECT_TRUE(target->heard.empty());
  holdFire(false);
  advance(0.2);
  holdFire(true);
  stepFrames(3);
  holdFire(false);
  EXPECT_EQ(target->heard.size(), 1u);
  EXPECT_EQ(heldObject()->name(), "22_DesertEagle");
}

TEST_F(WeaponBehaviorTest, AHitPushesARigidBodyAlongTheShot) {
  buildWithGun(kPistol);
  settle();
  placeTarget("Untagged");
  auto* crate = engine::World::get().findByName("Target");
  auto* body = crate->add<engine::Rigidbody>();
  body->setUseGravity(false);
  holdFire(true);
  stepFrames(3);
  holdFire(false);
  stepFrames(3);
  glm::vec3 forward = engine::Camera::main()->transform().forward();
  EXPECT_GT(glm::dot(body->velocity(), forward), 0.1f);
}

TEST_F(WeaponBehaviorTest, ShootingAMedicalPackHealsToFullAndDestroysIt) {
  buildWithGun(kPistol);
  settle();
  record().blood = 120;
  placeTarget("Medical");
  holdFire(true);
  stepFrames(3);
  holdFire(false);
  stepFrames(2);
  EXPECT_EQ(record().blood, 100);
  EXPECT_EQ(engine::World::get().findByName("Part"), nullptr);
}

} // namespace

namespace {

TEST_F(WeaponBehaviorTest, RecoilClimbsTheViewAndGrowsInLongBursts) {
  buildWithGun(kRifle);
  settle();
  WeaponBehavior* gun = held();
  gun->useViewClimb = true;
  gun->kickSide = 0; // leaves only the steady drift to the right
  struct Case {
    bool increase;
    int burst;
    float factor;
  };
  for (auto c : {Case{false, 0, 1.0f}, Case{true, 2, 1.2f * 0.5f},
                 Case{true, 5, std::pow(2.0f, 1.2f / 1.75f) * 0.5f}}) {
    SCOPED_TRACE(c.burst);
    gun->useRecoilIncrease = c.increase;
    gun->bulletsJustFired = c.burst;
    SmoothMouseLook* view = look();
    float before = view->recoilX;
    gun->WeaponKick();
    EXPECT_NEAR(view->recoilX - before, c.factor * gun->viewClimbRight, 1e-4f);
    view->recoilX = before;
  }
}

TEST_F(WeaponBehaviorTest, TheUnarmedObjectNeverFires) {
  record().curSelectedGun = -1; // index 0: the empty hands
  buildMap(1.0);
  settle();
  ASSERT_TRUE(held()->unarmed);
  DamageReceiver* target = placeTarget("GangsterBody");
  holdFire(true);
  advance(0.5);
  holdFire(false);
  EXPECT_TRUE(target->heard.empty());
}

} // namespace
