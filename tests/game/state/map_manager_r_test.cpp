/*
 * Tests the table of five maps together with the mode levels that unlock them, both reached
 * through the GameR globals. Levels, stars and flags go through the preference store, under keys
 * built from a prefix and the map's name or sprite. A call to store().kill() drops what was
 * written but not saved, which is how the tests tell a saving setter from one that merely writes.
 * Map prices come instead from a content file that is read while a MapManagerR is constructed.
 */
#include "game/state/map_manager_r.h"

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/scene/world.h"
#include "game/state/mode_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "tests/engine/content/content_folder.h"
#include "tests/engine/scene/world_fixture.h"
#include "tests/game/state/state_fixture.h"

namespace {

using state_testing::StateTest;

class MapsAndModesTest : public StateTest {
protected:
  // Both accessors dereference a global pointer on each call, so the tests here call startUp()
  // before they use either one.
  MapManagerR& maps() { return *GameR::mapManager; }
  ModeManagerR& modes() { return *GameR::modeManager; }
};

TEST_F(MapsAndModesTest, EmptyStoreAfterStartUp) {
  startUp();
  ASSERT_EQ(maps().maps.size(), 5u);
  for (auto& map : maps().maps) {
    EXPECT_TRUE(map->active) << map->name;
    // The active flag is keyed by sprite, "M.activemap1" for the first map, whereas the mode
    // levels are keyed by the map's display name. Renaming either one would orphan the values
    // already stored under it.
    EXPECT_EQ(store().getString("M.active" + map->spriteName, ""), "true") << map->name;
    EXPECT_EQ(modes().getSniperModeLevel(map->index), 1) << map->name;
    EXPECT_EQ(modes().getHostageRescueModeLevel(map->index), 1);
    EXPECT_EQ(modes().getBombBreakModeLevel(map->index), 1);
  }
  EXPECT_EQ(modes().zombieModeLevel, 4);
  EXPECT_EQ(modes().curMode, GameMode::SniperMode);
  // The current map index counts from 1 while GetMapByIndex counts from 0, so current index 1 and
  // table index 0 are the same map.
  EXPECT_EQ(maps().curMapIndex1, 1);
  EXPECT_EQ(maps().GetCurMap()->name, "Ice Brick");
}

TEST_F(MapsAndModesTest, TheMapTable) {
  startUp();
  struct Row {
    const char* name;
    const char* sprite;
    int watchAds, passedLevel, positions;
  };
  const Row rows[] = {{"Ice Brick", "map1", 3, 0, 5},
                      {"Desert", "map2", 3, 7, 5},
                      {"City", "map3", 4, 14, 5},
                      {"Kabul", "map4", 6, 20, 5},
                      {"map5", "map3t", 7, 0, 0}};
  for (int i = 0; i < 5; ++i) {
    MapR* map = maps().GetMapByIndex(i);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->name, rows[i].name);
    EXPECT_EQ(map->spriteName, rows[i].sprite);
    EXPECT_EQ(map->watchAdCount, rows[i].watchAds);
    EXPECT_EQ(map->passedLevel, rows[i].passedLevel);
    EXPECT_EQ(map->playerPosCount, rows[i].positions);
    EXPECT_EQ(map->index, i);
  }
  EXPECT_TRUE(maps().GetMapByIndex(2)->posPlayerAtUp[0]);
  EXPECT_TRUE(maps().GetMapByIndex(3)->posPlayerAtUp[1]);
  EXPECT_TRUE(maps().GetMapByIndex(3)->posPlayerAtUp[3]);
  EXPECT_FALSE(maps().GetMapByIndex(3)->posPlayerAtUp[2]);
  // The lookup is checked at both ends: the valid indexes are 0 to 4, and the neighbours 5 and -1
  // give null.
  EXPECT_EQ(maps().GetMapByIndex(5), nullptr);
  EXPECT_EQ(maps().GetMapByIndex(-1), nullptr);
}

TEST_F(MapsAndModesTest, MapPricesComeFromTheContentAndDefaultToZero) {
  {
    // Runs before the loop below replaces the world's content, so these prices come from the
    // content in place when the test starts. They must rise strictly from map to map.
    MapManagerR authored;
    for (int i = 1; i < 5; ++i)
      EXPECT_GT(authored.GetMapByIndex(i)->price, authored.GetMapByIndex(i - 1)->price) << i;
  }
  // Deep enough to exhaust the stack of a reader that recurses once per level.
  const std::string deep =
      "{\"prices\": " + std::string(50000, '[') + std::string(50000, ']') + "}";
  // One price file and what loading it must give. There is one price per map; a null warning or
  // error means that nothing of that level may be logged at all.
  struct Case {
    std::string file; // empty: no price file at all
    std::vector<float> prices;
    const char* warning;
    const char* error; // also expected with the file's name in the same line
  };
  // A bad entry costs its own map alone: [0, "cheap", 70, null] gives 0, 0, 70, 0, 0. A list
  // shorter than the table leaves the remaining maps at 0 without a warning, as [0, 70] shows.
  // Text that cannot be parsed gives an error for the parse and also the warning about the absent
  // list.
  for (const Case& c :
       {Case{"", {0, 0, 0, 0, 0}, "no resource \"MapPrices\"", nullptr},
        Case{"{\"prices\": 3}", {0, 0, 0, 0, 0}, "has no list \"prices\"", nullptr},
        Case{"not json", {0, 0, 0, 0, 0}, "has no list \"prices\"", "parse error"},
        Case{deep, {0, 0, 0, 0, 0}, "has no list \"prices\"", "nesting deeper than 256 levels"},
        Case{"{\"prices\": [0, \"cheap\", 70, null]}",
             {0, 0, 70, 0, 0},
             "MapPrices.json\": \"prices\"[1] is not a number",
             nullptr},
        Case{"{\"prices\": [0, 70]}", {0, 70, 0, 0, 0}, nullptr, nullptr}}) {
    // Cuts the text shown in failure messages, because the deeply nested case is over 100000
    // characters long.
    const std::string shown = c.file.substr(0, 40);
    engine::testing::ContentFolder folder;
    folder.project(R"({"scenes": []})");
    if (!c.file.empty()) folder.write("resources/MapPrices.json", c.file);
    engine::World::get().scenes().setContent(engine::Content::open(folder.root()));
    // Capturing starts after the content is opened and set, so the checks below see what is logged
    // from the table's construction onwards. The content has to be in place first, since the
    // constructor reads the prices.
    engine::testing::LogCapture log;
    MapManagerR table;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(table.GetMapByIndex(i)->price, c.prices[i]) << shown;
    if (c.warning)
      EXPECT_TRUE(log.contains(engine::log::Level::Warning, c.warning)) << shown;
    else
      EXPECT_TRUE(log.warnings().empty()) << shown;
    if (c.error) {
      // Exactly one error is allowed, and that same line must carry both the reason and the full
      // path of the file. The count is asserted because the next checks index the first entry.
      ASSERT_EQ(log.errors().size(), 1u) << shown;
      EXPECT_NE(log.errors()[0].find(c.error), std::string::npos) << log.errors()[0];
      EXPECT_NE(log.errors()[0].find(folder.root() + "/resources/MapPrices.json"),
                std::string::npos)
          << log.errors()[0];
    } else {
      EXPECT_TRUE(log.errors().empty()) << shown;
    }
  }
}

TEST_F(MapsAndModesTest, ZombieLevelStartsAtFourWhateverIsStored) {
  store().setInt("ZombieModeLevel", 17);
  startUp();
  EXPECT_EQ(modes().zombieModeLevel, 4);
}

TEST_F(MapsAndModesTest, ZombieLevelUnlocksMaps) {
  struct Case {
    int level;
    bool unlocked[5];
  };
  // Level 9 opens nothing, 10 opens map 1 and 20 adds map 2; maps 3 and 4 are still locked at 20
  // and open at 40. Map 0 stays locked even at 40, because the unlock check passes over it.
  const Case cases[] = {{9, {false, false, false, false, false}},
                        {10, {false, true, false, false, false}},
                        {20, {false, true, true, false, false}},
                        {40, {false, true, true, true, true}}};
  for (const Case& c : cases) {
    freshInstall();
    startUp();
    // Start-up leaves all five maps active, so they are locked by hand here; otherwise an unlock
    // would change nothing that the test could see.
    for (auto& map : maps().maps) map->active = false; // locked in memory
    modes().SetZombieModeLevel(c.level);
    EXPECT_EQ(modes().zombieModeLevel, c.level);
    EXPECT_EQ(store().getInt("ZombieModeLevel"), c.level);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(maps().GetMapByIndex(i)->active, c.unlocked[i]) << c.level << " map " << i;
  }
}

TEST_F(MapsAndModesTest, SniperLevelRunsTheUnlockCheckAndIsNotSaved) {
  startUp();
  for (auto& map : maps().maps) map->active = false;
  // Level 8 is above the desert's passedLevel of 7 but below the city's 14, so just map 1 opens.
  modes().setSniperModeLevel(0, 8);
  EXPECT_EQ(store().getInt("SniperModeLevelIce Brick"), 8);
  EXPECT_EQ(modes().getSniperModeLevel(0), 8);
  EXPECT_TRUE(maps().GetMapByIndex(1)->active) << "level 8 passes the desert's 7";
  EXPECT_FALSE(maps().GetMapByIndex(2)->active);
  EXPECT_FALSE(maps().GetMapByIndex(0)->active) << "the first map is not in the check";

  modes().setSniperModeLevel(4, 3);
  modes().setHostageRescueModeLevel(4, 2);
  modes().setBombBreakModeLevel(3, 5);
  EXPECT_EQ(store().getInt("SniperModeLevelmap5"), 3) << "keyed by name, not sprite";
  EXPECT_EQ(store().getInt("HostageRescueModeLevelmap5"), 2);
  EXPECT_EQ(store().getInt("BombBreakModeLevelKabul"), 5);
  EXPECT_TRUE(store().hasKey("M.activemap3t"));
  store().kill();
  EXPECT_FALSE(store().hasKey("BombBreakModeLevelKabul")) << "mode levels are not saved";
}

TEST_F(MapsAndModesTest, StarsOnlyForTheModesThatKeepThem) {
  startUp();
  // The arguments are mode, map index, level and star count. The key joins the mode's prefix, the
  // map's name and the level, so map 1 at level 4 ends in "Desert4". Both kept values are read
  // after the kill, so they were saved.
  modes().setStars(GameMode::HostageRescue, 1, 4, 3);
  modes().setStars(GameMode::BreakBomb, 1, 4, 2);
  modes().setStars(GameMode::ZombieMode, 1, 4, 1);
  store().kill();
  EXPECT_EQ(store().getInt("HostageRescueModeStarsDesert4"), 3);
  EXPECT_EQ(store().getInt("BombBreakModeStarsDesert4"), 2);
  EXPECT_EQ(modes().getStars(GameMode::HostageRescue, 1, 4), 3);
  EXPECT_EQ(modes().getStars(GameMode::ZombieMode, 1, 4), 0);
  EXPECT_EQ(modes().getStars(GameMode::HostageRescue, 1, 5), 0);
  // The scan covers the keys left after the kill. It shows that the zombie stars were not saved
  // under some other key, and that start-up does not save the zombie level either.
  for (auto& key : store().keys()) EXPECT_EQ(key.find("Zombie"), std::string::npos) << key;
}

TEST_F(MapsAndModesTest, MapRecordsStoreTheirOwnKeys) {
  startUp();
  MapR& desert = *maps().GetMapByIndex(1);
  // The rank still reads 2 after the kill, while the watched-ad count written after it is gone
  // from the store.
  desert.setMapRank(3, 2);
  EXPECT_EQ(desert.getMapRank(3), 2);
  desert.set_HasWatchedAdCount(2);
  store().kill();
  EXPECT_FALSE(store().hasKey("M.hasWatchedAdCountmap2")) << "written without a save";
  EXPECT_EQ(desert.getMapRank(3), 2);
  desert.set_HasWatchedAdCount(2);
  desert.set_Active(false); // a save that takes the unsaved count along
  store().kill();
  EXPECT_EQ(store().getInt("M.hasWatchedAdCountmap2"), 2);
  EXPECT_EQ(store().getString("M.activemap2", ""), "false");
}

TEST_F(MapsAndModesTest, ModeFlagsAndPrices) {
  // Written before startUp() because the mode flags are loaded there.
  store().setString("mode.activeKnifeMode", "true");
  startUp();
  EXPECT_TRUE(modes().knifeModeActive);
  EXPECT_FALSE(modes().sniperModeActive);
  EXPECT_TRUE(modes().getModeActive(GameMode::KnifeMode));
  EXPECT_FALSE(modes().getModeActive(GameMode::EliteMode));
  modes().setModeActive(GameMode::EliteMode);
  EXPECT_EQ(store().getString("mode.activeEliteMode", ""), "true");
  // setModeActive writes the stored text, but the answer given here still comes from the flag
  // loaded at start-up, so it remains false in this run.
  EXPECT_FALSE(modes().getModeActive(GameMode::EliteMode));
  EXPECT_EQ(modes().getModePrice(GameMode::SniperMode), 18000);
  EXPECT_EQ(modes().getModePrice(GameMode::KnifeMode), 20000);
  EXPECT_EQ(modes().getModePrice(GameMode::ZombieMode), 0);
}

TEST_F(MapsAndModesTest, KnifeModePutsTheSecondaryGunInHand) {
  startUp();
  modes().curMode = GameMode::KnifeMode;
  modes().CreateModeRoles();
  EXPECT_EQ(player().curSelectedGun, 20);
  EXPECT_EQ(store().getInt("P.curSelectedGun"), 20);

  // Puts gun 21 back in hand so that a switch to the secondary gun 20 would show; mixed mode must
  // leave the hand alone.
  player().setCurSelectedGun(21);
  modes().curMode = GameMode::MixedMode;
  modes().CreateModeRoles();
  EXPECT_EQ(player().curSelectedGun, 21);
}

TEST_F(MapsAndModesTest, ZombieModeMapAndCurrentMap) {
  startUp();
  struct Case {
    int level, map;
  };
  // The choice of map repeats: level 11 gives the same map as level 1, and level 0 the same as
  // level 10.
  for (auto [level, map] : {Case{1, 10}, Case{2, 11}, Case{10, 15}, Case{11, 10}, Case{0, 15}})
    EXPECT_EQ(maps().getZombieModeMap(level), map) << level;
  maps().SetCurMapIndex(4);
  EXPECT_EQ(maps().GetCurMapIndex(), 4);
  EXPECT_EQ(maps().GetCurMap()->name, "Kabul");
  // An index beyond the table gives a null current map, so callers of GetCurMap must be ready for
  // null.
  maps().SetCurMapIndex(9);
  EXPECT_EQ(maps().GetCurMap(), nullptr);
}

} // namespace
