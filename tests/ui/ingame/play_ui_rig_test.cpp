/*
 * Runs the HUD against the real player rig to check that its calls reach the weapon in hand:
 * switching guns, entering and leaving the scope, and passing on the magazine count. The fixture
 * loads the weapon table before it builds the map, and the tests then compare the weapon records
 * with the behaviour of the held model.
 */
#include <memory>

#include <gtest/gtest.h>

#include "game/player/player_weapons.h"
#include "game/player/weapon_behavior.h"
#include "game/state/game_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "tests/game/player/player_rig_fixture.h"
#include "ui/ingame/play_ui.h"

namespace {

// The HUD driving the live player rig of the player test map, with the weapon table loaded.
class PlayUIRigTest : public player_testing::PlayerRigTest {
public:
  // The table is created before buildMap, so that the rig and the HUD find the weapon records as
  // soon as the map brings them up.
  void SetUp() override {
    PlayerRigTest::SetUp();
    GameR::weaponManager = std::make_unique<WeaponManagerR>();
    buildMap();
    ASSERT_NE(hud(), nullptr);
    ASSERT_NE(weapons(), nullptr);
  }
  // The reverse order of SetUp: the rig goes first, so the weapon table outlives it.
  void TearDown() override {
    PlayerRigTest::TearDown();
    GameR::weaponManager.reset();
  }
  // Gives the first sniper gun of the table, or -1 if it has none.
  int sniperGun() const {
    for (int gun = 0; gun < static_cast<int>(GameR::weaponManager->weapons.size()); ++gun)
      if (GameR::weaponManager->isSniper(gun)) return gun;
    return -1;
  }
  // Asks for the weapon anew each time, since a switch changes which one is current.
  WeaponBehavior* held() const { return weapons()->currentBehavior(); }
};

TEST_F(PlayUIRigTest, SwitchingToASniperAndScopingHidesTheModelAndNarrowsItsView) {
  int gun = sniperGun();
  ASSERT_GE(gun, 0);
  hud()->SwitchWp(gun);
  // Leaves time for the switch to finish before the held model is looked at.
  advance(2);
  EXPECT_EQ(record().curSelectedGun, gun);
  ASSERT_NE(held(), nullptr);
  // The name lookup counts from one while the table counts from zero, so gun 3 has the name for 4.
  EXPECT_EQ(held()->gameObject()->name(), PlayerWeapons::weaponName(gun + 1));

  hud()->HideWp();
  ASSERT_TRUE(hud()->bSight);
  // The scene gives this HUD no zoom slider: the narrowest view.
  EXPECT_FLOAT_EQ(held()->zoomFOV, GameR::fovmin);
  ASSERT_NE(held()->weaponMesh.get(), nullptr);
  EXPECT_FALSE(held()->weaponMesh->activeSelf());

  hud()->ShowWp();
  EXPECT_FALSE(hud()->bSight);
  EXPECT_FLOAT_EQ(held()->zoomFOV, 60);
  EXPECT_TRUE(held()->weaponMesh->activeSelf());
}

TEST_F(PlayUIRigTest, UpdateClipsGivesTheHeldWeaponTheRecordsMagazines) {
  WeaponR* record = GameR::weaponManager->GetCurSelectWeapon();
  ASSERT_NE(record, nullptr);
  ASSERT_NE(held(), nullptr);
  // The record alone is changed; the held weapon keeps its own count until UpdateClips copies the
  // 7 over.
  record->clips = 7;
  hud()->UpdateClips();
  EXPECT_EQ(held()->ammo, 7);
}

} // namespace
