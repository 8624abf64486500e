/*
 * Checks that CoreContent::check finds damage in the files the game cannot start without, and
 * reports the file together with a reason. The shipped content has to pass; copies of it are then
 * broken one way at a time and opened afresh. Two further tests cover a folder that does not start
 * the game, where nothing is checked, and a weapon table that is found broken only when it is
 * loaded in play.
 */
#include "game/core_content.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/scene/world.h"
#include "game/state/weapon_manager_r.h"
#include "tests/content/content_copy.h"
#include "tests/engine/content/content_folder.h"
#include "tests/engine/scene/world_fixture.h"
#include "tests/game/state/state_fixture.h"

namespace {

using game_testing::ContentCopy;

// The weapon table without its last record (the grenade's).
std::string withoutLastWeapon(std::string text) {
  // The space keeps the search to record tags with attributes and away from a longer tag name.
  // Searching from the end finds the last record. Text without a record makes erase throw, so a
  // changed table format cannot pass unnoticed.
  auto start = text.rfind("<weapon ");
  auto end = text.find("</weapon>", start);
  return text.erase(start, end + std::string("</weapon>").size() - start);
}

// The table with the ids of two neighbouring records exchanged.
std::string withSwappedIds(std::string text) {
  // Both places are looked up before either is changed; otherwise the second search could find the
  // tag just written. Each tag is 15 characters long, so the replacements shift nothing.
  auto first = text.find("<weapon id=\"3\">");
  auto second = text.find("<weapon id=\"4\">");
  text.replace(second, 15, "<weapon id=\"3\">");
  text.replace(first, 15, "<weapon id=\"4\">");
  return text;
}

class CoreContentTest : public state_testing::StateTest {};

// The log is checked as well, so content that returns no fault but logs an error still fails.
TEST_F(CoreContentTest, TheShippedContentHasNoFault) {
  auto content = engine::Content::open(engine::Content::defaultRoot());
  ASSERT_NE(content, nullptr);
  engine::testing::LogCapture log;
  auto fault = CoreContent::check(*content);
  EXPECT_FALSE(fault) << fault->file << " " << fault->why;
  EXPECT_TRUE(log.errors().empty());
}

// Each break names the file at fault; the table's own reader says what is wrong with it.
TEST_F(CoreContentTest, EachBrokenCoreFileIsNamed) {
  const std::string weapons = "resources/Weapons.xml";
  const std::string rig = "resources/Player/PlayerRig.tpl.json";
  const std::string gangster = "resources/Gangsters/SniperGangster.tpl.json";
  const std::string grenade = "resources/Weapons/24_BOMB.tpl.json";
  struct Case {
    const char* what;
    std::string file;
    std::function<void(const ContentCopy&)> breakIt;
    const char* why;
  };
  // The lambdas capture the path strings above by reference, so those must outlive this table. The
  // two gangster cases differ on purpose: text that does not parse is no valid template, while one
  // that parses but names an unknown component has errors.
  const Case cases[] = {
      {"empty weapon table", weapons, [&](auto& c) { c.write(weapons, ""); },
       "is not a valid weapon table"},
      {"weapon table gone", weapons, [&](auto& c) { c.remove(weapons); }, "is missing"},
      {"short weapon table", weapons,
       [&](auto& c) { c.write(weapons, withoutLastWeapon(c.read(weapons))); },
       "is not a valid weapon table"},
      {"weapon ids out of order", weapons,
       [&](auto& c) { c.write(weapons, withSwappedIds(c.read(weapons))); },
       "is not a valid weapon table"},
      {"rig gone", rig, [&](auto& c) { c.remove(rig); }, "is missing"},
      {"gangster not JSON", gangster, [&](auto& c) { c.write(gangster, "{"); },
       "is not a valid template"},
      {"gangster with an unknown part", gangster,
       [&](auto& c) {
         c.write(gangster, R"({"object": {"name": "SniperGangster",
                               "components": [{"type": "NoSuchComponent"}]}})");
       },
       "has errors"},
      {"grenade object gone", grenade, [&](auto& c) { c.remove(grenade); }, "is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new copy for each case, broken before it is opened, so faults never add up and the
    // reported file can only be the one damaged here.
    ContentCopy copy;
    c.breakIt(copy);
    auto content = engine::Content::open(copy.root());
    ASSERT_NE(content, nullptr);
    engine::testing::LogCapture log;
    auto fault = CoreContent::check(*content);
    // Stops the test here, since the next lines read through the optional.
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->file, copy.file(c.file));
    EXPECT_EQ(fault->why, c.why);
  }
}

// Only a folder whose menu scene starts the game holds the game's core files; a tool's or a
// test's own scenes have none to miss.
TEST_F(CoreContentTest, OnlyAFolderThatStartsTheGameIsChecked) {
  // Neither folder holds any core file; the GameR object in the menu scene is the only difference.
  // With it, the weapon table is the one reported, so it is looked at before the other files.
  for (bool game : {false, true}) {
    SCOPED_TRACE(game ? "a game-state object" : "no game-state object");
    engine::testing::ContentFolder folder;
    folder.project(R"({"scenes": ["UI2"]})");
    folder.scene("UI2",
                 game ? R"({"objects": [{"name": "Game", "components": [{"type": "GameR"}]}]})"
                      : R"({"objects": [{"name": "UI"}]})");
    auto content = engine::Content::open(folder.root());
    ASSERT_NE(content, nullptr);
    engine::testing::LogCapture log;
    auto fault = CoreContent::check(*content);
    EXPECT_EQ(fault.has_value(), game);
    if (fault) {
      EXPECT_EQ(fault->file, folder.root() + "/resources/Weapons.xml");
    }
  }
}

// In play a broken table is only logged: it stays empty, and stores no first-run values that a
// repaired installation would then find in place.
TEST_F(CoreContentTest, ABrokenPackagedTableLeavesTheTableEmptyAndStoresNothing) {
  ContentCopy copy;
  copy.write("resources/Weapons.xml", withoutLastWeapon(copy.read("resources/Weapons.xml")));
  // The content must be in place before the table is constructed, because the constructor reads
  // it.
  engine::World::get().scenes().setContent(engine::Content::open(copy.root()));
  engine::testing::LogCapture log;
  WeaponManagerR table;
  // One record short rejects the whole table; the 23 sound records are not kept either.
  EXPECT_TRUE(table.weapons.empty());
  EXPECT_TRUE(log.contains(engine::log::Level::Error, "has 23 weapons instead of 24"));
  EXPECT_FALSE(store().hasKey("W.clipsrpg"));
  EXPECT_FALSE(store().hasKey("W.activerpg"));
}

} // namespace
