/*
 * Checks the weapon table from its XML text through to the gun in the player's hand. Some tests
 * build a WeaponManagerR from a few weapon() elements, while others call startUp() and use the
 * manager and player record that GameR sets up. A weapon is addressed by its position in the
 * table, while its sprite name ends the preference keys that hold its stored values. What must
 * outlast a run is checked by calling kill() on the store before reading it again.
 */
#include "game/state/weapon_manager_r.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/xml_document.h"
#include "game/state/guns.h"
#include "game/state/player_prefs.h"
#include "game/state/weapon_recommend.h"
#include "tests/engine/scene/world_fixture.h"
#include "tests/game/state/state_fixture.h"

namespace {

using state_testing::StateTest;

// One weapon element of a table; `extra` goes after the sprite name.
std::string weapon(int id, const std::string& sprite, const std::string& extra = "") {
  // The id is written as given and counts from 1, while the index in the manager counts from 0: id
  // 8 stands for gun 7.
  return "<weapon id=\"" + std::to_string(id) + "\"><name>W" + std::to_string(id) +
         "</name><spriteName>" + sprite + "</spriteName>" + extra + "</weapon>";
}

std::string table(const std::vector<std::string>& weapons) {
  std::string out = "<weapons>";
  for (auto& w : weapons) out += w;
  return out + "</weapons>";
}

class WeaponManagerRTest : public StateTest {
protected:
  // Dereferences the static manager, so a test has to call startUp() first.
  WeaponManagerR& weapons() { return *GameR::weaponManager; }
};

TEST_F(WeaponManagerRTest, LookupsByIndexIncludingTheGrenadeInHand) {
  startUp();
  // 23 guns at 0 to 22, and the grenade at 23.
  ASSERT_EQ(weapons().weapons.size(), 24u);
  EXPECT_EQ(weapons().GetWeapon(-1), nullptr);
  EXPECT_EQ(weapons().GetWeapon(static_cast<int>(GUNS::NULL_)), nullptr);
  ASSERT_NE(weapons().GetWeapon(22), nullptr);
  EXPECT_EQ(weapons().GetWeapon(22)->spriteName, "cz83");
  WeaponR* grenade = weapons().GetWeapon(static_cast<int>(GUNS::BOMB));
  ASSERT_NE(grenade, nullptr);
  EXPECT_EQ(grenade->Id, 23);
  EXPECT_EQ(grenade->spriteName, "bomb");
  for (int i = 0; i < 24; ++i) EXPECT_EQ(weapons().GetWeapon(i)->Id, i);
}

TEST_F(WeaponManagerRTest, IndexListsKeepTheirValues) {
  std::vector<int> all;
  for (int i = 0; i <= 22; ++i) all.push_back(i);
  EXPECT_EQ(WeaponManagerR::wpAll, all);
  // The two slot lists hold 15 and 8 guns, which together are the 23 of wpAll with none in both. A
  // new gun belongs in wpAll and in one of the two.
  EXPECT_EQ(WeaponManagerR::mainGunIndex,
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 14, 15, 16, 18, 20}));
  EXPECT_EQ(WeaponManagerR::subGunIndex, (std::vector<int>{7, 8, 12, 13, 17, 19, 21, 22}));
  startUp();
  // The grenade is in neither slot, and no gun is a knife.
  EXPECT_FALSE(weapons().CheckBMainGun(23));
  EXPECT_FALSE(weapons().CheckBSubGun(23));
  // Runs to 24, one past the last record, so an index without a weapon is covered as well.
  for (int gun = 0; gun < 25; ++gun) EXPECT_FALSE(weapons().isKnife(gun)) << gun;
  EXPECT_TRUE(weapons().isSniper(19));
  EXPECT_FALSE(weapons().isJuji(18));
}

TEST_F(WeaponManagerRTest, EquipeGunFilesTheGunInItsSlot) {
  struct Case {
    int gun;
    int main, sub, hand;
  };
  // Start: main 21, secondary 20, hand 21 (the first-run defaults).
  const Case cases[] = {
      {19, 21, 19, 19},
      {18, 18, 20, 18},
      {23, 21, 20, 23}, // the grenade only goes in hand
      {24, 21, 20, 24},
  };
  for (const Case& c : cases) {
    // EquipeGun saves its choice, so without a fresh folder the next case would not start from the
    // defaults.
    freshInstall();
    startUp();
    // Gun 19 is in subGunIndex, so it replaces the secondary 20 and leaves the main gun at 21. Gun
    // 18 is in mainGunIndex and replaces the main gun instead. An index in neither list changes
    // the hand only.
    weapons().EquipeGun(c.gun);
    SCOPED_TRACE(c.gun);
    EXPECT_EQ(player().curSelectedMainGun, c.main);
    EXPECT_EQ(player().curSelectedSubGun, c.sub);
    EXPECT_EQ(player().curSelectedGun, c.hand);
    store().kill();
    EXPECT_EQ(store().getInt("P.curSelectedGun", -1), c.hand) << "the hand is saved at once";
  }
}

TEST_F(WeaponManagerRTest, EquipeCurSelectedGunPutsTheMainGunInHandUnlessTheSecondaryIsHeld) {
  struct Case {
    int hand;
    int expected;
  };
  // With 18 as main and 19 as secondary, only a held 19 stays. The grenade 23 and gun 5, which is
  // in no slot, both give way to 18.
  for (auto [hand, expected] : {Case{23, 18}, Case{19, 19}, Case{18, 18}, Case{5, 18}}) {
    freshInstall();
    startUp();
    player().setCurSelectedMainGun(18);
    player().setCurSelectedSubGun(19);
    player().setCurSelectedGun(hand);
    weapons().EquipeCurSelectedGun();
    EXPECT_EQ(player().curSelectedGun, expected) << "hand " << hand;
    EXPECT_EQ(store().getInt("P.curSelectedGun", -1), expected);
  }
}

TEST_F(WeaponManagerRTest, GrenadeRecordServesTheHandAndItsCount) {
  startUp();
  weapons().EquipeGun(23);
  WeaponR* held = weapons().GetCurSelectWeapon();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->spriteName, "bomb");
  EXPECT_EQ(held->clips, 3) << "the grenades of a first run";
  // The false makes this an overriding write: 3 + 2 = 5 goes to the store as well as to the
  // record.
  held->setClips(held->clips + 2, false);
  EXPECT_FALSE(weapons().isJujiCurSelectGun());
  EXPECT_FALSE(weapons().isMainGunCurSelectGun());
  // Being in hand is not enough to count as equipped, since the grenade fills neither slot.
  EXPECT_FALSE(weapons().CheckCurGunEquiped(23));

  // Dropping the store first makes sure that the second run sees only what was really saved.
  store().kill();
  restart();
  startUp();
  EXPECT_EQ(weapons().GetWeapon(23)->clips, 5);
  EXPECT_EQ(player().curSelectedGun, 21) << "a run never starts with the grenade in hand";
}

TEST_F(WeaponManagerRTest, AttackPowerGrowsByAFifthPerLevel) {
  WeaponManagerR t(table({weapon(1, "a", "<initAttackPower>40</initAttackPower>"),
                          weapon(2, "b", "<initAttackPower>-1</initAttackPower>")}));
  ASSERT_EQ(t.weapons.size(), 2u);
  struct Case {
    int level;
    float normal;
  };
  constexpr float kMax = std::numeric_limits<float>::max();
  // The growth is linear on the starting power: 40 plus 8 per level gives 56 at level 2, where
  // compounding would give 57.6. A starting power of -1 stands for the largest float, so any level
  // above 0 overflows to infinity.
  for (auto [level, normal] : {Case{0, 40}, Case{1, 48}, Case{2, 56}, Case{5, 80}}) {
    // Set on the field rather than with setLV(), so nothing is stored and the later manager is not
    // affected.
    t.weapons[0]->LV = level;
    t.weapons[1]->LV = level;
    EXPECT_FLOAT_EQ(t.weapons[0]->attackPower(), normal) << "level " << level;
    if (level == 0)
      EXPECT_EQ(t.weapons[1]->attackPower(), kMax);
    else
      EXPECT_TRUE(std::isinf(t.weapons[1]->attackPower())) << "level " << level;
  }
  // A stored power above 0 replaces the table's.
  store().setFloat("W.attackPowera", 12.5f);
  WeaponManagerR again(table({weapon(1, "a", "<initAttackPower>40</initAttackPower>")}));
  EXPECT_FLOAT_EQ(again.weapons[0]->attackPower2, 12.5f);
}

TEST_F(WeaponManagerRTest, UpgradeCostTruncatesAFifthOfThePrice) {
  WeaponR w;
  struct Case {
    float price;
    int coins;
  };
  // 1999 / 5 = 399.8 becomes 399, and 4 / 5 = 0.8 becomes 0. The exact multiples 5 and 15 check
  // that float rounding does not push the result one coin too low.
  for (auto [price, coins] :
       {Case{1999, 399}, Case{2000, 400}, Case{4, 0}, Case{5, 1}, Case{0, 0}, Case{15, 3}}) {
    w.price = price;
    EXPECT_EQ(w.UpgradeToLvNeedCoins(), coins) << "price " << price;
  }
}

TEST_F(WeaponManagerRTest, FirstRunDefaultsComeFromTheTableOnlyOnce) {
  std::string text = table({weapon(1, "s", "<clips>3</clips><active>TRUE</active>")});
  {
    WeaponManagerR t(text);
    // The table's "TRUE" is stored in lower case, so the spelling in the table does not matter.
    EXPECT_EQ(store().getString("W.actives", ""), "true");
    EXPECT_EQ(store().getInt("W.clipss", -1), 3);
    EXPECT_EQ(t.weapons[0]->clips, 3);
    EXPECT_EQ(t.weapons[0]->bullets, 0);
    EXPECT_EQ(t.weapons[0]->LV, 0);
  }
  // Both values now differ from the table, so the second manager shows which source wins.
  store().setInt("W.clipss", 7);
  store().setString("W.actives", "false");
  WeaponManagerR later(text);
  EXPECT_EQ(later.weapons[0]->clips, 7);
  EXPECT_FALSE(later.weapons[0]->active);
}

TEST_F(WeaponManagerRTest, EveryWeaponReadsAsOwned) {
  WeaponManagerR t(table({weapon(1, "s", "<active>false</active>")}));
  EXPECT_FALSE(t.weapons[0]->active);
  engine::testing::LogCapture log;
  // The call does more than read: it returns true whatever the field held, and writes "true" over
  // the stored value.
  EXPECT_TRUE(t.weapons[0]->Active());
  EXPECT_EQ(store().getString("W.actives", ""), "true");
  // The log line is the key "W.actives" followed directly by "True".
  EXPECT_TRUE(log.contains(engine::log::Level::Info, "W.activesTrue"));
  store().kill();
  EXPECT_EQ(store().getString("W.actives", ""), "true") << "saved at once";
}

TEST_F(WeaponManagerRTest, StartUpOwnsTheTwoStarterGunsAndRecommendsNothing) {
  startUp();
  EXPECT_EQ(store().getString("W.activem16", ""), "true");
  EXPECT_EQ(store().getString("W.activedeserteagle", ""), "true");
  // -1 means that there is no recommendation, which fits the empty list below.
  EXPECT_EQ(WeaponRecommend::getRecommendWeaponIndex(), -1);
  EXPECT_TRUE(WeaponRecommend::wrAl.empty());
}

TEST_F(WeaponManagerRTest, StoredSettersWriteThroughAndBinitFillsOnlyAbsentKeys) {
  WeaponManagerR t(table({weapon(1, "s")}));
  WeaponR& w = *t.weapons[0];
  w.setBullets(12, false);
  w.setLV(2, false);
  w.set_WatchedAds(1);
  // With true as the second argument a value is written only if the key is absent, which is how
  // table defaults are kept from overwriting progress. LV stays 2 both in the store and in the
  // record.
  w.setLV(4, true); // present: ignored
  w.setBullets(9, false);
  store().kill();
  EXPECT_EQ(store().getInt("W.bullets"), 9);
  EXPECT_EQ(store().getInt("W.LVs"), 2);
  EXPECT_EQ(store().getInt("W.WatchedAdss"), 1);
  EXPECT_EQ(w.LV, 2);
}

TEST_F(WeaponManagerRTest, ADamagedTableIsLoggedAndLeavesTheTableEmpty) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"not XML", "<weapons><weapon id=\"1\">"},
      {"another root", "<guns>" + weapon(1, "a") + "</guns>"},
      {"no id", "<weapons><weapon><spriteName>a</spriteName></weapon></weapons>"},
      {"id not a number", "<weapons><weapon id=\"one\"/></weapons>"},
      {"bad int", table({weapon(1, "a", "<bulletsPerClip>3.5</bulletsPerClip>")})},
      {"bad float", table({weapon(1, "a", "<FRATES>fast</FRATES>")})},
      {"bad bool", table({weapon(1, "a", "<Pistol>yes</Pistol>")})},
  };
  for (const Case& c : cases) {
    engine::testing::LogCapture log;
    WeaponManagerR t(c.text);
    EXPECT_TRUE(t.weapons.empty()) << c.what;
    ASSERT_FALSE(log.errors().empty()) << c.what;
    EXPECT_NE(log.errors().back().find("WeaponManagerR: the \"Weapons\" table"), std::string::npos)
        << log.errors().back();
    // On an empty table even index 0 must give null instead of reading past the end.
    EXPECT_EQ(t.GetWeapon(0), nullptr);
  }
}

// The packaged table holds one record per gun and the grenade's, each at the position its id
// names, each with a sprite name of its own; anything else is a broken installation.
TEST_F(WeaponManagerRTest, ThePackagedTableMustHoldEveryGunInOrderUnderItsOwnSpriteName) {
  // Builds records that pass the check: position i has id i + 1 and sprite name "s" plus i. The
  // tables below each break one rule of such a list.
  auto records = [](size_t count) {
    std::vector<std::string> out;
    for (size_t i = 0; i < count; ++i)
      out.push_back(weapon(static_cast<int>(i) + 1, "s" + std::to_string(i)));
    return out;
  };
  std::vector<std::string> swapped = records(24);
  // Position 3 now holds id 5 where 4 is required, and this first mismatch is the one reported.
  std::swap(swapped[3], swapped[4]);
  std::vector<std::string> sharedSprite = records(24);
  // The id 10 is right for position 9, so only the sprite name clashes, with position 2. Sharing a
  // name would mean sharing the stored values.
  sharedSprite[9] = weapon(10, "s2");
  std::vector<std::string> noSprite = records(24);
  // Keeps the right id 24 at position 23, so the missing sprite name is the only fault.
  noSprite[23] = "<weapon id=\"24\"><name>Grenade</name></weapon>";
  std::vector<std::string> longer = records(25);
  struct Case {
    const char* what;
    std::string text;
    const char* fault; // empty: the table passes
  };
  const Case cases[] = {
      {"complete", table(records(24)), ""},
      {"empty file", "", "is not well-formed XML"},
      {"no records", table({}), "has 0 weapons instead of 24"},
      {"short", table(records(23)), "has 23 weapons instead of 24"},
      {"long", table(longer), "has 25 weapons instead of 24"},
      {"ids out of order", table(swapped), "has weapon 3 with the id 5 instead of 4"},
      {"a sprite name twice", table(sharedSprite),
       "weapon 9 with the sprite name \"s2\" of weapon 2"},
      {"no sprite name", table(noSprite), "has weapon 23 without a sprite name"},
      {"bad value", table({weapon(1, "a", "<clipPrice>x</clipPrice>")}), "not an int"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::testing::LogCapture log;
    bool passed = WeaponManagerR::CheckPackaged(c.text);
    // An empty fault text marks the table that must pass. The "bad value" table also has too few
    // weapons, yet the value is what gets reported, so reading comes before counting.
    EXPECT_EQ(passed, std::string(c.fault).empty());
    if (!passed) {
      ASSERT_FALSE(log.errors().empty());
      EXPECT_NE(log.errors().back().find("WeaponManagerR: the \"Weapons\" table"),
                std::string::npos);
      EXPECT_NE(log.errors().back().find(c.fault), std::string::npos) << log.errors().back();
    } else {
      EXPECT_TRUE(log.errors().empty());
    }
  }
  // The check stores no first-run values, even for a valid table.
  WeaponManagerR::CheckPackaged(table({weapon(1, "s", "<clips>3</clips><active>true</active>")}));
  // A manager built from this text would store both keys, as the first-run test shows. The check
  // has to read the table without that side effect.
  EXPECT_FALSE(store().hasKey("W.clipss"));
  EXPECT_FALSE(store().hasKey("W.actives"));
}

TEST_F(WeaponManagerRTest, UnknownElementsAreIgnoredAndSniperFollowsTheId) {
  WeaponManagerR t(
      table({weapon(8, "a", "<Colour>red</Colour><Sniper>true</Sniper>"), weapon(3, "b")}));
  ASSERT_EQ(t.weapons.size(), 2u);
  // bSniper comes from the id minus 1, here 7, although the record sits at position 0. IsSniper
  // comes from the element in the table.
  EXPECT_TRUE(t.weapons[0]->bSniper) << "id 8 is gun 7, a sniper rifle";
  EXPECT_TRUE(t.weapons[0]->IsSniper);
  EXPECT_FALSE(t.weapons[1]->bSniper);
  EXPECT_EQ(t.weapons[1]->Id, 1) << "the position, not the id, is the index";
}

TEST_F(WeaponManagerRTest, SecondStartUpReadsAndStoresNothing) {
  startUp();
  WeaponManagerR* first = GameR::weaponManager.get();
  PlayerR* record = PlayerRManager::player.get();
  // Saving clears the dirty flag, so a set flag later on could only come from the second start-up.
  ASSERT_TRUE(store().save());
  GameR::sensitivityValue = 0.9f; // changed in memory only
  startUp();
  // The same address means that the record was kept and not rebuilt, so progress in memory
  // survives.
  EXPECT_EQ(GameR::weaponManager.get(), first);
  EXPECT_EQ(PlayerRManager::player.get(), record);
  EXPECT_FALSE(store().isDirty());
  EXPECT_FLOAT_EQ(GameR::sensitivityValue, 0.9f);
}

TEST_F(WeaponManagerRTest, PrefsOfTheMissionObjectsAreHandedOverByPosition) {
  startUp();
  auto& world = engine::World::get();
  // Two objects for 24 weapons: positions 0 and 1 get theirs, and from 2 on there is none to hand
  // over.
  std::vector<engine::GameObject*> objects = {world.createObject("w0"), world.createObject("w1")};
  weapons().SetWeaponsPref(objects);
  EXPECT_EQ(weapons().GetWeapon(1)->getPref(), objects[1]);
  EXPECT_EQ(weapons().GetWeapon(2)->getPref(), nullptr);
  world.destroy(objects[1]);
  EXPECT_EQ(weapons().GetWeapon(1)->getPref(), nullptr) << "a destroyed object reads as gone";
}

} // namespace
