/*
 * Checks how CreateModeRoles acts on curMode: which mission it looks for, what it logs when the
 * scene has none, and what it starts when a sniper mission is there. Each test sets curMode first
 * and then makes the call.
 */
#include "game/state/mode_manager_r.h"

#include <gtest/gtest.h>

#include "game/missions/gangster_manager_s.h"
#include "game/state/game_mode.h"
#include "game/state/weapon_manager_r.h"
#include "tests/game/missions/mission_fixture.h"

namespace {

class ModeManagerRRolesTest : public mission_testing::MissionTest {
protected:
  // The content is opened before startUp() because state such as the map prices is read from it
  // during construction.
  void SetUp() override {
    MissionTest::SetUp();
    openContent();
    startUp();
  }
  ModeManagerR& modes() { return *GameR::modeManager; }
};

TEST_F(ModeManagerRRolesTest, MissionsThatAreNotThereStartNothing) {
  struct Case {
    GameMode mode;
    const char* logged; // nullptr: nothing is logged
  };
  // Knife mode reports the absent competitive manager, so it relies on the same mission as
  // competitive mode. Mixed mode looks for none and must stay silent.
  for (auto [mode, logged] : {Case{GameMode::CompetitiveMode, "no competitive mission manager"},
                              Case{GameMode::ZombieMode, "no zombie mission manager"},
                              Case{GameMode::EliteMode, "no elite mission manager"},
                              Case{GameMode::HostageRescue, "no hostage-rescue mission manager"},
                              Case{GameMode::BreakBomb, "no bomb-defusal mission manager"},
                              Case{GameMode::KnifeMode, "no competitive mission manager"},
                              Case{GameMode::MixedMode, nullptr},
                              Case{GameMode::SniperMode, "no sniper mission manager"}}) {
    engine::testing::LogCapture log;
    modes().curMode = mode;
    modes().CreateModeRoles();
    if (logged)
      EXPECT_TRUE(log.contains(engine::log::Level::Warning, logged)) << gameModeName(mode);
    else
      EXPECT_TRUE(log.warnings().empty()) << gameModeName(mode);
  }
}

TEST_F(ModeManagerRRolesTest, KnifeModePutsTheSecondaryGunInHand) {
  // The hand starts on main gun 3, so ending on 7 can only come from the secondary slot. The
  // switch happens although this test puts no competitive manager in the scene.
  player().setCurSelectedMainGun(3);
  player().setCurSelectedSubGun(7);
  player().setCurSelectedGun(3);
  modes().curMode = GameMode::KnifeMode;
  modes().CreateModeRoles();
  EXPECT_EQ(player().getCurSelectedGun(), 7);
  EXPECT_EQ(store().getInt("P.curSelectedGun"), 7) << "stored";
}

TEST_F(ModeManagerRRolesTest, SniperModeStartsTheScenesSniperMission) {
  auto* manager = engine::World::get().createObject("Games")->add<GangsterManagerS>();
  ASSERT_EQ(GangsterManagerS::gangsterManagerScript.get(), manager);
  GangsterManagerS::curSelectLevel = 4;
  // The quota is static and outlives a single test, so it is zeroed first; a 6 left over from
  // elsewhere would otherwise pass the check below.
  GangsterManagerS::gCountOneLevel_DefaultMode = 0;
  modes().curMode = GameMode::SniperMode;
  modes().CreateModeRoles();
  EXPECT_EQ(GangsterManagerS::gCountOneLevel_DefaultMode, 6) << "the level's quota was set";
  EXPECT_EQ(manager->curWave, 1) << "the first wave is announced";
}

} // namespace
