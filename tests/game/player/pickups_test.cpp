/*
 * Tests the health, ammunition and weapon pickups on a rig that holds a gun. A test sets the
 * player's or the gun's numbers, puts a pickup down with place(), sends it the use message with
 * use(), and reads the outcome from the weapon, the records and the sounds heard. A pickup for a
 * weapon finds its partner on the rig by weaponNumber, so the rig's weapon must have its number
 * before the pickup is placed.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "game/player/ammo_pickup.h"
#include "game/player/health_pickup.h"
#include "game/player/weapon_pickup.h"
#include "tests/game/player/weapon_fixture.h"

namespace {

using player_testing::WeaponRigTest;

// The player test map's rig holding the RPD (gun 5) in slot 1, and pickups put in front of
// the player and used as the rig's use-ray uses them.
class PickupTest : public WeaponRigTest {
public:
  static constexpr int kRpdNumber = 7;
  static constexpr int kM16Number = 9;

  void SetUp() override {
    WeaponRigTest::SetUp();
    buildWithGun(5);
    advance(1.5);
    rpd = held();
    ASSERT_NE(rpd, nullptr);
    rpd->weaponNumber = kRpdNumber;
    clearSounds();
  }

  // Loads the M16 into slot 2 and gives it back up, then holds the RPD again.
  WeaponBehavior* unownedM16() {
    // SelectWeapon counts one higher than gunIndex: 21 brings gun 20, and 6 brings the RPD, gun 5.
    weapons()->SelectWeapon(21);
    advance(1.0);
    WeaponBehavior* m16 = held();
    EXPECT_EQ(m16->gunIndex, 20);
    // Ownership is taken away only after the weapon has been held, so it stays loaded on the rig
    // without being owned.
    m16->haveWeapon = false;
    weapons()->SelectWeapon(6);
    advance(1.0);
    EXPECT_EQ(held(), rpd);
    m16->weaponNumber = kM16Number;
    // haveWeapon was changed directly, so the total has to be counted again before a test relies
    // on it.
    weapons()->UpdateTotalWeapons();
    clearSounds();
    return m16;
  }

  template <class T> T* place(const std::string& path, int weaponNumber = 0) {
    auto& world = engine::World::get();
    glm::vec3 at = playerObject()->transform().position() + glm::vec3(0, 0, 1.5f);
    engine::GameObject* o =
        world.instantiate(world.content()->loadTemplate(path), at, glm::quat(1, 0, 0, 0));
    EXPECT_NE(o, nullptr) << path;
    T* pickup = o->get<T>();
    // A health pack has no weaponNumber, so this assignment is left out for it at compile time.
    // For the others the number is set before the frame below, so that the pickup can look for its
    // weapon with the right one.
    if constexpr (!std::is_same_v<T, HealthPickup>) pickup->weaponNumber = weaponNumber;
    stepFrames(1);
    return pickup;
  }

  // "PickUpItem" as the use-ray sends it; true when the pickup is gone afterwards.
  bool use(engine::Component* pickup) {
    // The Ref turns empty when the object is destroyed, which makes it possible to ask after the
    // frame whether the pickup has gone.
    engine::Ref<engine::GameObject> ref(pickup->gameObject());
    engine::World::get().sendUpwards(*pickup->gameObject(), "PickUpItem");
    stepFrames(1);
    return !ref;
  }

  bool heard(const std::string& clip) const {
    auto s = soundsAtPoint();
    return std::find(s.begin(), s.end(), clip) != s.end();
  }

  WeaponBehavior* rpd = nullptr;
};

TEST_F(PickupTest, HealthPackHealsUnlessThePlayerIsFull) {
  state()->maximumHitPoints = 100;
  struct Case {
    float blood;
    float after;
    bool used;
  };
  // A pack gives 25 up to the maximum: 50 becomes 75, and 90 stops at 100. At 100 nothing is taken
  // and the pack stays.
  for (auto [blood, after, used] :
       {Case{50, 75, true}, Case{90, 100, true}, Case{100, 100, false}}) {
    record().blood = blood;
    clearSounds();
    auto* pack = place<HealthPickup>("Props/HealthPickup");
    EXPECT_EQ(pack->playerObj.get(), playerObject());
    EXPECT_EQ(use(pack), used) << blood;
    EXPECT_FLOAT_EQ(record().blood, after) << blood;
    EXPECT_TRUE(heard(used ? "healthPickup" : "pickupFull")) << blood;
    EXPECT_FALSE(heard(used ? "pickupFull" : "healthPickup")) << blood;
    // A refused pack is still lying there and is removed by hand, so that it does not remain for
    // the next test.
    if (!used) engine::World::get().destroy(pack->gameObject());
  }
}

TEST_F(PickupTest, AmmunitionFillsTheNamedWeaponUpToItsMaximum) {
  struct Case {
    int ammo;
    int toAdd;
    int after;
    bool used;
  };
  int max = rpd->maxAmmo;
  // One round short of the maximum, a box of 3 adds only 1 and is still used up. Only a gun that
  // is already full refuses the box.
  for (auto c : {Case{max - 1, 1, max, true}, Case{max - 1, 3, max, true}, Case{2, 2, 4, true},
                 Case{max, 1, max, false}}) {
    rpd->setAmmo(c.ammo);
    clearSounds();
    auto* box = place<AmmoPickup>("Props/AmmoPickup", kRpdNumber);
    box->ammoToAdd = c.toAdd;
    EXPECT_EQ(box->weaponObj.get(), rpd->gameObject());
    EXPECT_EQ(use(box), c.used) << c.ammo;
    EXPECT_EQ(rpd->ammo, c.after) << c.ammo;
    EXPECT_EQ(gunRecord(5)->clips, c.after) << "written through to the gun's record";
    EXPECT_TRUE(heard(c.used ? "ammoPickup" : "pickupFull")) << c.ammo;
    if (!c.used) engine::World::get().destroy(box->gameObject());
  }
}

TEST_F(PickupTest, AmmunitionForNoRigWeaponOnlyComplains) {
  // Captures from before the pickup exists, so a warning counts whether it comes when the box is
  // placed or when it is used.
  engine::testing::LogCapture log;
  // No weapon on the rig has the number 42, so the box has nothing to fill and stays where it is.
  auto* box = place<AmmoPickup>("Props/AmmoPickup", 42);
  EXPECT_FALSE(use(box));
  EXPECT_TRUE(heard("pickupFull"));
  EXPECT_EQ(log.warnings().size(), 1u);
}

TEST_F(PickupTest, AnOwnedWeaponTakesAMagazineAndAnOwnedMeleeWeaponRefuses) {
  rpd->setAmmo(3);
  auto* gun = place<WeaponPickup>("Props/WeaponPickup", kRpdNumber);
  EXPECT_TRUE(use(gun));
  // The pickup is worth one magazine, added to the 3 rounds left and cut off at the maximum.
  EXPECT_EQ(rpd->ammo, std::min(3 + rpd->bulletsPerClip, rpd->maxAmmo));
  EXPECT_TRUE(heard("weaponPickup"));

  rpd->setAmmo(rpd->maxAmmo - 1);
  gun = place<WeaponPickup>("Props/WeaponPickup", kRpdNumber);
  EXPECT_TRUE(use(gun));
  EXPECT_EQ(rpd->ammo, rpd->maxAmmo) << "capped";

  rpd->setAmmo(3);
  // A swing delay above zero makes the weapon count as a melee weapon, which has no use for a
  // magazine. It is set back to 0 at the end.
  rpd->meleeSwingDelay = 0.5f;
  clearSounds();
  gun = place<WeaponPickup>("Props/WeaponPickup", kRpdNumber);
  EXPECT_FALSE(use(gun));
  EXPECT_EQ(rpd->ammo, 3);
  EXPECT_TRUE(heard("pickupFull"));
  rpd->meleeSwingDelay = 0;
}

TEST_F(PickupTest, ANewWeaponJoinsAndIsTakenInHand) {
  WeaponBehavior* m16 = unownedM16();
  // Taken after the M16 was given up, so the pickup must raise the total by exactly one.
  int before = weapons()->totalWeapons;
  auto* gun = place<WeaponPickup>("Props/WeaponPickup", kM16Number);
  EXPECT_TRUE(use(gun));
  EXPECT_TRUE(m16->haveWeapon);
  EXPECT_FALSE(m16->dropWillDupe);
  EXPECT_TRUE(rpd->haveWeapon) << "there was room";
  EXPECT_EQ(weapons()->totalWeapons, before + 1);
  advance(1.0);
  EXPECT_EQ(held(), m16);
}

TEST_F(PickupTest, FullSlotsGiveUpTheHeldWeapon) {
  struct Case {
    bool removeOnUse;
    bool rpdKept; // still owned afterwards
    bool pickupGone;
    bool m16Dupe; // the new weapon is only lent
  };
  // A pickup that goes when used leaves the player with the M16 and without the RPD. One that
  // stays in place does the same, but marks the M16 with dropWillDupe.
  for (auto c : {Case{true, false, true, false}, Case{false, false, false, true}}) {
    WeaponBehavior* m16 = unownedM16();
    rpd->haveWeapon = true;
    rpd->dropWillDupe = false;
    weapons()->UpdateTotalWeapons();
    weapons()->maxWeapons = weapons()->totalWeapons;
    // The holder makes its backup slot undroppable; this map lets it go.
    rpd->droppable = true;
    // Making the RPD count can change the total, so the total and the limit are set once more.
    // With the limit equal to the total there is no free slot, and the held weapon has to make
    // way.
    rpd->addsToTotalWeaps = true;
    weapons()->UpdateTotalWeapons();
    weapons()->maxWeapons = weapons()->totalWeapons;
    auto* gun = place<WeaponPickup>("Props/WeaponPickup", kM16Number);
    gun->removeOnUse = c.removeOnUse;
    EXPECT_EQ(use(gun), c.pickupGone) << c.removeOnUse;
    EXPECT_EQ(rpd->haveWeapon, c.rpdKept) << c.removeOnUse;
    EXPECT_TRUE(m16->haveWeapon);
    EXPECT_EQ(m16->dropWillDupe, c.m16Dupe) << c.removeOnUse;
    advance(1.0);
    EXPECT_EQ(held(), m16) << c.removeOnUse;
    if (!c.pickupGone) engine::World::get().destroy(gun->gameObject());
    // Back to the RPD for the next case.
    rpd->haveWeapon = true;
    weapons()->SelectWeapon(6);
    advance(1.0);
  }
}

} // namespace
