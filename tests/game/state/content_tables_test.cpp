/*
 * Guards the shipped weapon and prop tables and the music clips against content mistakes. The raw
 * XML is first checked element by element against a format map, covering presence, uniqueness,
 * readable values and the order that loading depends on. The same tables are then loaded through
 * WeaponManagerR and PropManagerR with the log captured, so that a table which looks right but
 * loads with errors also fails.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/text.h"
#include "engine/io/xml_document.h"
#include "game/state/audio_manager.h"
#include "game/state/prop_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "tests/engine/scene/world_fixture.h"
#include "tests/game/state/state_fixture.h"

namespace {

using state_testing::StateTest;

class ContentTablesTest : public StateTest {
protected:
  // A missing or malformed resource is reported here, and an empty document is returned so that
  // the caller can go on to its own checks without reading an empty optional.
  engine::XmlDocument parse(const std::string& resource) {
    auto text = engine::World::get().content()->loadText(resource);
    EXPECT_TRUE(text.has_value()) << resource;
    auto doc = engine::XmlDocument::parse(text.value_or(""));
    EXPECT_TRUE(doc.has_value()) << resource;
    return doc ? *doc : engine::XmlDocument{};
  }
};

enum class Kind { Text, Int, Float, Bool };

// Every element of a weapon, exactly once each, with how its text must read.
const std::map<std::string, Kind> kWeaponElements = {
    {"name", Kind::Text},          {"spriteName", Kind::Text}, {"initAttackPower", Kind::Float},
    {"bulletsPerClip", Kind::Int}, {"clipPrice", Kind::Int},   {"price", Kind::Float},
    {"priceCoins", Kind::Int},     {"watchAds", Kind::Int},    {"clips", Kind::Int},
    {"active", Kind::Bool},        {"FRATES", Kind::Float},    {"RELOAD", Kind::Float},
    {"Pistol", Kind::Bool},        {"Sniper", Kind::Bool}};

// The same contract for the items of the props table. Unlike a weapon's price, which may have a
// fraction, an item's price must read as an integer.
const std::map<std::string, Kind> kPropElements = {
    {"name", Kind::Text}, {"pc", Kind::Text},       {"spriteName", Kind::Text},
    {"desc", Kind::Text}, {"count", Kind::Int},     {"price", Kind::Int},
    {"power", Kind::Int}, {"resistance", Kind::Int}};

// The element's text reads as its kind; the text of names has no stray whitespace.
void checkValue(const std::string& where, const std::string& element, Kind kind,
                const std::string& text) {
  // Names the entry and element in every failure below, since the messages alone show just the
  // text that did not parse.
  SCOPED_TRACE(where + " " + element);
  switch (kind) {
  case Kind::Text:
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(engine::text::trim(text), text);
    break;
  case Kind::Int:
    EXPECT_TRUE(engine::text::parseInt(text).has_value()) << text;
    break;
  case Kind::Float:
    EXPECT_TRUE(engine::text::parseFloat(text).has_value()) << text;
    break;
  case Kind::Bool:
    EXPECT_TRUE(engine::text::parseBool(text).has_value()) << text;
    break;
  }
}

// The elements in document order, each present exactly once, and their values.
std::map<std::string, std::string> checkElements(const engine::XmlNode& node,
                                                 const std::map<std::string, Kind>& format,
                                                 const std::string& where,
                                                 std::vector<std::string>& order) {
  // Collects the values by element name. Problems are reported with EXPECT, not ASSERT, so one run
  // lists every fault of the table; for a duplicate the later text wins.
  std::map<std::string, std::string> values;
  for (const engine::XmlNode* e : node.childElements()) {
    auto it = format.find(e->name());
    EXPECT_NE(it, format.end()) << where << ": unknown element " << e->name();
    // An unknown element has no kind to check against, and going on would dereference the end
    // iterator.
    if (it == format.end()) continue;
    EXPECT_EQ(values.count(e->name()), 0u) << where << ": " << e->name() << " twice";
    values[e->name()] = e->innerText();
    order.push_back(e->name());
    checkValue(where, e->name(), it->second, e->innerText());
  }
  // Runs over the format instead of the node, because a missing element cannot be noticed while
  // walking the elements that are there.
  for (auto& [name, kind] : format) EXPECT_EQ(values.count(name), 1u) << where << ": no " << name;
  return values;
}

// A name that is absent yields order.size(), past every real position. A missing "spriteName"
// therefore also fails the order checks of the callers.
size_t positionOf(const std::vector<std::string>& order, const std::string& name) {
  return static_cast<size_t>(std::find(order.begin(), order.end(), name) - order.begin());
}

TEST_F(ContentTablesTest, WeaponsTableFollowsItsFormat) {
  engine::XmlDocument doc = parse("Weapons");
  const engine::XmlNode& root = doc.documentElement();
  EXPECT_EQ(root.name(), "weapons");
  auto weapons = root.childElements();
  // The guns 0 to 22 and, last, the grenade in hand.
  ASSERT_EQ(weapons.size(), 24u);
  std::set<std::string> sprites;
  for (size_t i = 0; i < weapons.size(); ++i) {
    std::string where = "weapon " + std::to_string(i);
    // Ids in the file count from 1 while guns are indexed from 0, so gun 0 must carry id "1" and
    // the last entry, 23, id "24".
    EXPECT_EQ(weapons[i]->attribute("id").value_or(""), std::to_string(i + 1)) << where;
    std::vector<std::string> order;
    auto v = checkElements(*weapons[i], kWeaponElements, where, order);
    // The first-run values are stored under the sprite name read before them.
    EXPECT_LT(positionOf(order, "spriteName"), positionOf(order, "clips")) << where;
    EXPECT_LT(positionOf(order, "spriteName"), positionOf(order, "active")) << where;
    // The sprite name is the key under which a weapon's values are stored, so two weapons sharing
    // one would overwrite each other's saved state.
    EXPECT_TRUE(sprites.insert(v["spriteName"]).second) << where << ": sprite name reused";

    int gun = static_cast<int>(i);
    // The list of sniper guns in the code and the Sniper element in the table state the same fact
    // twice; they must agree for each gun.
    bool sniper = std::count(WeaponManagerR::wpSniperIndex.begin(),
                             WeaponManagerR::wpSniperIndex.end(), gun) > 0;
    // The fallback is the opposite of the expected value, so text that does not parse fails
    // instead of passing by luck. The fallbacks of 0 and -1 below serve the same end, each lying
    // outside its accepted range.
    EXPECT_EQ(engine::text::parseBool(v["Sniper"]).value_or(!sniper), sniper) << where;
    EXPECT_GT(engine::text::parseInt(v["bulletsPerClip"]).value_or(0), 0) << where;
    EXPECT_GT(engine::text::parseFloat(v["FRATES"]).value_or(0), 0) << where;
    EXPECT_GT(engine::text::parseFloat(v["RELOAD"]).value_or(0), 0) << where;
    float power = engine::text::parseFloat(v["initAttackPower"]).value_or(0);
    // Attack power must be positive, with -1 as the single exception; 0 and other negative values
    // are rejected.
    EXPECT_TRUE(power > 0 || power == -1) << where;
    EXPECT_GE(engine::text::parseInt(v["clips"]).value_or(-1), 0) << where;
  }
  EXPECT_EQ(weapons[23]->firstChild("name")->innerText(), "Grenade");
  // Guns 20 and 21 must be active in the table itself, so that a first run has them without any
  // stored state.
  for (int starter : {20, 21})
    EXPECT_EQ(weapons[static_cast<size_t>(starter)]->firstChild("active")->innerText(), "true");
}

TEST_F(ContentTablesTest, WeaponsTableLoadsWithoutAFault) {
  // Must exist before the table is constructed, because loading happens in the constructor and its
  // errors would otherwise go unseen.
  engine::testing::LogCapture log;
  WeaponManagerR table;
  EXPECT_TRUE(log.errors().empty());
  EXPECT_EQ(table.weapons.size(), 24u);
  for (int gun : WeaponManagerR::wpAll) EXPECT_NE(table.GetWeapon(gun), nullptr) << gun;
}

TEST_F(ContentTablesTest, PropsTableFollowsItsFormat) {
  engine::XmlDocument doc = parse("props");
  const engine::XmlNode& root = doc.documentElement();
  EXPECT_EQ(root.name(), "props");
  std::map<std::string, int> kinds;
  std::set<std::string> sprites;
  // An item of any other kind is refused, so a new kind in the table needs an entry here as well.
  const std::set<std::string> known = {"Gloves", "Armor", "Medical", "Grenade", "Decoy", "Radar"};
  int i = 0;
  for (const engine::XmlNode* item : root.childElements()) {
    std::string where = "item " + std::to_string(i++);
    std::vector<std::string> order;
    auto v = checkElements(*item, kPropElements, where, order);
    EXPECT_LT(positionOf(order, "spriteName"), positionOf(order, "count")) << where;
    EXPECT_TRUE(known.count(v["pc"])) << where << ": kind " << v["pc"];
    EXPECT_TRUE(sprites.insert(v["spriteName"]).second) << where << ": sprite name reused";
    EXPECT_GE(engine::text::parseInt(v["count"]).value_or(-1), 0) << where;
    EXPECT_GT(engine::text::parseInt(v["price"]).value_or(0), 0) << where;
    // Tallies the items per kind for the two checks after the loop. A kind that never occurs reads
    // as 0 there, because the map creates it on access.
    ++kinds[v["pc"]];
  }
  // The selections start at position 0 of each selectable kind.
  for (const char* kind : {"Gloves", "Armor", "Grenade"}) EXPECT_GE(kinds[kind], 1) << kind;
  // A second item of these kinds would hide the first.
  for (const char* kind : {"Medical", "Decoy", "Radar"}) EXPECT_EQ(kinds[kind], 1) << kind;
}

TEST_F(ContentTablesTest, PropsTableLoadsWithoutAFault) {
  engine::testing::LogCapture log;
  PropManagerR table;
  EXPECT_TRUE(log.errors().empty());
  EXPECT_FALSE(table.allProps.empty());
  // The single-item kinds are looked up through their getters, and a non-empty sprite name shows
  // that a real table entry was found.
  EXPECT_NE(table.getMedical()->spriteName, "");
  EXPECT_NE(table.getDecoy()->spriteName, "");
  EXPECT_NE(table.getRadar()->spriteName, "");
}

TEST_F(ContentTablesTest, MusicClipsExist) {
  // Created before the log capture, so the final check covers just the loading of the clips.
  AudioManager paths;
  engine::testing::LogCapture log;
  for (const std::string* path :
       {&paths.bgMusicClipPath, &paths.shopMusicClipPath, &paths.weaponMusicClipPath,
        &paths.startGameClipPath, &paths.upgradeClipPath, &paths.getClipPath}) {
    auto clip = engine::AudioClip::load(*path);
    // Stops at the first missing clip, since the length check below would dereference null.
    ASSERT_NE(clip, nullptr) << *path;
    EXPECT_GT(clip->length, 0) << *path;
  }
  EXPECT_TRUE(log.errors().empty());
}

} // namespace
