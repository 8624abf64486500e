/*
 * Tests the player record: what it loads from the store at start-up, which setters write back, and
 * which changes stay in memory. A restart() followed by startUp() acts as a new process over the
 * same store, and a kill() before it drops writes that were not saved. Stored values that cannot
 * be used are replaced in memory while the store keeps them as they were.
 */
#include "game/state/player_r.h"

#include <string>

#include <gtest/gtest.h>

#include "game/state/map_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "tests/engine/scene/world_fixture.h"
#include "tests/game/state/state_fixture.h"

namespace {

using state_testing::StateTest;

class PlayerRTest : public StateTest {};

TEST_F(PlayerRTest, EmptyStoreGivesTheFirstRunProfile) {
  startUp();
  EXPECT_EQ(player().coins, 3000);
  EXPECT_EQ(player().deflevel(), 0);
  EXPECT_FLOAT_EQ(player().defensePower, 1.0f);
  EXPECT_EQ(player().curSelectedMainGun, 21);
  EXPECT_EQ(player().curSelectedSubGun, 20);
  EXPECT_EQ(player().curSelectedGun, 21);
  EXPECT_FLOAT_EQ(player().blood, 100.f);
  EXPECT_EQ(player().pid, "pid");
  EXPECT_TRUE(player().data);
  // The flag in memory stays false throughout the first run, although start-up has already saved
  // "true" under its key, as the check after the kill shows.
  EXPECT_FALSE(player().bStartedGame);
  store().kill();
  EXPECT_EQ(store().getString("strBStartedGame", ""), "true");
  EXPECT_FALSE(store().hasKey("P.coins")) << "the default is not written back";
}

TEST_F(PlayerRTest, DefenceLevelSetsTheDamageFactor) {
  startUp();
  struct Case {
    int level;
    float power;
  };
  // The factor is 1 / (1 + 0.02 * level): level 10 gives 1 / 1.2, about 0.8333, and level 50 gives
  // 1 / 2. A lower factor means less damage taken.
  for (auto [level, power] : {Case{0, 1.0f}, Case{10, 0.833333f}, Case{50, 0.5f}}) {
    player().setDefLevel(level);
    EXPECT_NEAR(player().defensePower, power, 1e-5) << level;
  }
  player().set_deflevel(25);
  EXPECT_NEAR(player().defensePower, 1 / 1.5f, 1e-5);
  // The stored 50 is left from the last round of the loop above; set_deflevel(25) changed the
  // level and the factor without touching it.
  EXPECT_EQ(store().getInt("P.level"), 50) << "the property changes memory only";
}

TEST_F(PlayerRTest, ArmoryLevelIsReadBackAsTheStoreLevel) {
  startUp();
  // The armory level and the defence level share the key "P.level". After a restart the stored 3
  // is loaded as the defence level, while the armory's own level begins at 0 again.
  player().setLevel(3);
  EXPECT_EQ(player().level, 3);
  EXPECT_EQ(store().getInt("P.level"), 3);
  store().kill();
  restart();
  startUp();
  EXPECT_EQ(player().deflevel(), 3);
  EXPECT_EQ(player().level, 0);
  EXPECT_FLOAT_EQ(player().levelUpgrade, 0.f);
}

// The armory's level starts at 0 in each process; a level-up there never lowers the stored
// defence level.
TEST_F(PlayerRTest, AnArmoryLevelBelowTheStoredDefenceLevelLeavesItStored) {
  startUp();
  player().setDefLevel(10);
  store().save();
  restart();
  startUp();
  ASSERT_EQ(player().level, 0);
  player().setLevel(player().level + 1);
  EXPECT_EQ(player().level, 1);
  EXPECT_EQ(store().getInt("P.level"), 10);
  restart();
  startUp();
  EXPECT_EQ(player().deflevel(), 10);
  // 11 is above the stored 10, so this level is written, unlike the 1 set earlier.
  player().setLevel(11);
  EXPECT_EQ(store().getInt("P.level"), 11);
}

TEST_F(PlayerRTest, CoinsSetInMemoryAreLostUntilTheNextStoredWrite) {
  startUp();
  player().coins += 500;
  store().kill();
  restart();
  startUp();
  EXPECT_EQ(player().coins, 3000);

  // Adding to the field alone changes memory. addCoins then stores the whole total, so the 500 is
  // saved with it: 3000 + 500 + 100 = 3600.
  player().coins += 500;
  player().addCoins(100);
  store().kill();
  restart();
  startUp();
  EXPECT_EQ(player().coins, 3600);
}

TEST_F(PlayerRTest, CompetitiveStatisticsArePerMap) {
  startUp();
  // These figures are stored after start-up, so setCTJ has to read the map's own keys before it
  // adds: wins 3 + 1 = 4, kills 10 + 5 = 15, head shots 0 + 2 = 2. The current map index supplies
  // the key's ending, which is why it is set before the call.
  store().setInt("P.CWinMap2", 3);
  store().setInt("P.CKillsMap2", 10);
  GameR::mapManager->SetCurMapIndex(2);
  player().setCTJ(true, 5, 2);
  EXPECT_EQ(player().CWin, 4);
  store().kill();
  EXPECT_EQ(store().getInt("P.CWinMap2"), 4);
  EXPECT_EQ(store().getInt("P.CKillsMap2"), 15);
  EXPECT_EQ(store().getInt("P.CHeadShotsMap2"), 2);
  EXPECT_EQ(store().getInt("P.CLostMap2"), 0);
  EXPECT_FALSE(store().hasKey("P.CWin")) << "the totals are not written";

  // Loading map 1, which has no stored figures, replaces the totals in memory, so the 4 wins of
  // map 2 no longer show.
  player().getCTJ(1);
  EXPECT_EQ(player().CWin, 0);
}

TEST_F(PlayerRTest, ModeStatistics) {
  startUp();
  player().setEKills(10);
  // Elite mode keeps a maximum: 15 replaces the stored 10, and the later 12 is ignored. Sniper
  // mode below adds up instead, so kills of 3 and 2 give 5, with one win and one loss.
  player().setETJ(true, 15, 4);
  player().setETJ(false, 12, 9);
  EXPECT_EQ(player().EKills, 15);
  EXPECT_EQ(store().getInt("P.EKills"), 15);
  EXPECT_FALSE(store().hasKey("P.EWin")) << "the elite mode keeps only its best kills";

  player().setSTJ(true, 3, 1);
  player().setSTJ(false, 2, 0);
  player().setKTJ(false, 4, 2);
  store().kill();
  EXPECT_EQ(store().getInt("P.SWin"), 1);
  EXPECT_EQ(store().getInt("P.SLost"), 1);
  EXPECT_EQ(store().getInt("P.SKills"), 5);
  EXPECT_EQ(store().getInt("P.KLost"), 1);
  EXPECT_EQ(store().getInt("P.KHeadShots"), 2);
}

TEST_F(PlayerRTest, GunInHandAlwaysStartsAsTheMainGun) {
  struct Case {
    int storedMain, storedSub, storedHand;
    int main, sub, hand;
  };
  // The stored hand has no effect: with main 18, secondary 19 and hand 19 the player still starts
  // holding 18. In the last row 99 and -1 have no gun record, so the slots fall back to 20 and 21.
  const Case cases[] = {
      {18, 19, 18, 18, 19, 18},
      {18, 19, 19, 18, 19, 18},
      {20, 21, 23, 20, 21, 20},
      {99, -1, 5, 20, 21, 20}, // guns without a record take the replacement values
  };
  for (const Case& c : cases) {
    freshInstall();
    store().setInt("P.curSelectedMainGun", c.storedMain);
    store().setInt("P.curSelectedSubGun", c.storedSub);
    store().setInt("P.curSelectedGun", c.storedHand);
    startUp();
    SCOPED_TRACE(c.storedMain);
    EXPECT_EQ(player().curSelectedMainGun, c.main);
    EXPECT_EQ(player().curSelectedSubGun, c.sub);
    EXPECT_EQ(player().curSelectedGun, c.hand);
    EXPECT_EQ(store().getInt("P.curSelectedMainGun"), c.storedMain) << "memory only";
  }
}

// The grenade has a record, so it passes for an owned gun; in a slot it would put the grenade
// in hand for a whole mission. Slot kinds are not checked: the starters sit in each other's.
TEST_F(PlayerRTest, AStoredGrenadeInASlotTakesTheReplacementGunWithAWarning) {
  struct Case {
    int storedMain, storedSub;
    int main, sub, hand;
    int warnings;
  };
  // A grenade in the main slot becomes gun 20 and one in the secondary slot becomes 21, each with
  // its own warning, so a grenade in both gives two. A valid gun in the other slot is kept.
  const Case cases[] = {
      {23, 19, 20, 19, 20, 1}, {18, 23, 18, 21, 18, 1}, {23, 23, 20, 21, 20, 2},
      {21, 20, 21, 20, 21, 0}, {20, 21, 20, 21, 20, 0},
  };
  for (const Case& c : cases) {
    freshInstall();
    store().setInt("P.curSelectedMainGun", c.storedMain);
    store().setInt("P.curSelectedSubGun", c.storedSub);
    // The hand is stored as the grenade in every case, and the rows that expect no warning show
    // that this value alone raises none.
    store().setInt("P.curSelectedGun", 23);
    engine::testing::LogCapture log;
    startUp();
    SCOPED_TRACE(std::to_string(c.storedMain) + " " + std::to_string(c.storedSub));
    EXPECT_EQ(player().curSelectedMainGun, c.main);
    EXPECT_EQ(player().curSelectedSubGun, c.sub);
    EXPECT_EQ(player().curSelectedGun, c.hand);
    // Counts just the lines about grenades in slots, so other start-up warnings cannot change the
    // result.
    int warned = 0;
    for (const std::string& line : log.warnings())
      if (line.find("PlayerR: the stored") != std::string::npos &&
          line.find("gun 23 is the grenade") != std::string::npos)
        ++warned;
    EXPECT_EQ(warned, c.warnings);
    EXPECT_EQ(store().getInt("P.curSelectedMainGun"), c.storedMain) << "memory only";
    EXPECT_EQ(store().getInt("P.curSelectedSubGun"), c.storedSub) << "memory only";
  }
}

// Below 0 the damage factor grows past 1; at -50 it is infinite (any hit kills, a zero hit
// gives NaN health) and below that negative (hits heal).
TEST_F(PlayerRTest, AStoredDefenceLevelBelowZeroCountsAsZeroWithAWarning) {
  struct Case {
    int stored;
    int level;
    bool warned;
  };
  // -1 and 0 mark the edge: -1 is replaced by 0 with a warning, while 0 itself loads silently.
  for (auto [stored, level, warned] : {Case{-60, 0, true}, Case{-50, 0, true}, Case{-1, 0, true},
                                       Case{0, 0, false}, Case{7, 7, false}}) {
    freshInstall();
    store().setInt("P.level", stored);
    engine::testing::LogCapture log;
    startUp();
    SCOPED_TRACE(stored);
    EXPECT_EQ(player().deflevel(), level);
    EXPECT_FLOAT_EQ(player().defensePower, 1.0f / (1.0f + 0.02f * static_cast<float>(level)));
    EXPECT_EQ(log.contains(engine::log::Level::Warning, "\"P.level\""), warned);
    EXPECT_EQ(store().getInt("P.level"), stored) << "memory only";
  }
}

TEST_F(PlayerRTest, EveryStoredKeyIsLoaded) {
  // The spelling of the keys is part of the save format and is uneven: "p.bdata" starts with a
  // small p, "P.killcount" has no capitals after the dot, and flags are stored as text. Values
  // such as 77 coins or data "false" differ from the first-run profile, so a key that is not
  // loaded shows up.
  store().setInt("P.coins", 77);
  store().setFloat("P.defense", 2.5f);
  store().setString("p.bdata", "false");
  store().setInt("P.KKills", 9);
  store().setInt("P.head", 4);
  store().setString("P.name", "Ana");
  store().setString("P.devn", "phone");
  store().setString("P.pid", "p-1");
  store().setString("P.Gift2", "true");
  store().setInt("P.RateCount", 1);
  store().setInt("P.killcount", 33);
  startUp();
  EXPECT_EQ(player().coins, 77);
  EXPECT_FLOAT_EQ(player().defense, 2.5f);
  EXPECT_FALSE(player().data);
  EXPECT_EQ(player().KKills, 9);
  EXPECT_EQ(player().head, 4);
  EXPECT_EQ(player().name, "Ana");
  EXPECT_EQ(player().devn, "phone");
  EXPECT_EQ(player().pid, "p-1");
  EXPECT_FALSE(player().bGift1);
  EXPECT_TRUE(player().bGift2);
  EXPECT_EQ(player().rateCount, 1);
  EXPECT_EQ(player().killCount, 33);
}

TEST_F(PlayerRTest, FlagSettersWriteThrough) {
  startUp();
  // The one kill after these calls shows that all the writes had been saved by then, not which
  // call saved them. Kill counts add up, 4 + 2 = 6.
  player().setGift1(true);
  player().AddRateCount();
  player().addKillCount(4);
  player().addKillCount(2);
  player().setDefense(1.5f);
  player().setLevelUpgrade(0.25f);
  store().kill();
  EXPECT_EQ(store().getString("P.Gift1", ""), "true");
  EXPECT_EQ(store().getInt("P.RateCount"), 1);
  EXPECT_EQ(store().getInt("P.killcount"), 6);
  EXPECT_FLOAT_EQ(store().getFloat("P.defense"), 1.5f);
  EXPECT_FLOAT_EQ(store().getFloat("P.levelUpgrade"), 0.25f);
}

TEST_F(PlayerRTest, TheRecordHasADetachedRigUntilTheSceneHasOne) {
  startUp();
  // Before a scene supplies a rig, the record already has a manager with usable default speeds, so
  // code that reads them needs no rig in the scene.
  PlayerRManager* detached = player().playerManager.get();
  ASSERT_NE(detached, nullptr);
  EXPECT_FLOAT_EQ(detached->normalMoveSpeed, 6.f);
  EXPECT_FLOAT_EQ(detached->squatMoveSpeed, 2.5f);
  EXPECT_FLOAT_EQ(detached->stepD, 0.04f);
  EXPECT_FALSE(detached->bSight);
  auto* rig = engine::World::get().createObject("Rig")->add<PlayerRManager>();
  player().SetPlayerManager(rig);
  EXPECT_EQ(player().playerManager.get(), rig);
  // The record does not keep the rig alive: destroying its object turns the reference null, with
  // no return to the detached manager. Code that runs after a scene's rig is gone must check for
  // null.
  engine::World::get().destroy(rig->gameObject());
  EXPECT_EQ(player().playerManager.get(), nullptr);
}

} // namespace
