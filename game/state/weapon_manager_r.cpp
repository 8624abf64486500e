/*
 * Builds the weapon list from XML and answers questions about guns by number. For the packaged
 * table, build runs CheckPackaged over the text, then Parse fills the records, then load brings in
 * each weapon's stored progress. A gun's number is its position in weapons, while the slot and
 * kind tests look the number up in fixed lists and do not need the table. What the player holds
 * lives in PlayerR, which the equip methods change and the getters read.
 */
#include "game/state/weapon_manager_r.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/core/text.h"
#include "engine/io/xml_document.h"
#include "game/player/player_r_manager.h"
#include "game/state/guns.h"
#include "game/state/player_r.h"
#include "game/state/table_reader.h"
#include "ui/ingame/ui_helpers.h"

namespace {

bool contains(const std::vector<int>& list, int gun) {
  return std::find(list.begin(), list.end(), gun) != list.end();
}

std::vector<int> everyGun() {
  std::vector<int> all;
  for (int i = 0; i <= 22; ++i) all.push_back(i);
  return all;
}

// Guns 0 to 22 without the eight secondary ones, which leaves 15, so each gun in that range
// belongs to exactly one slot.
std::vector<int> mainGuns() {
  std::vector<int> out;
  for (int gun : everyGun())
    if (!WeaponManagerR::CheckBSubGun1(gun)) out.push_back(gun);
  return out;
}

using uiHelpers::player;

constexpr TableReader kTable("WeaponManagerR", "Weapons");

} // namespace

const std::vector<int> WeaponManagerR::wpAll = everyGun();
// The kind lists overlap: 17 stands in both the sniper and the shotgun list, and 7 in both the
// sniper and the rifle list.
const std::vector<int> WeaponManagerR::wpSniperIndex = {7, 8, 12, 13, 17, 19};
const std::vector<int> WeaponManagerR::subGunIndex = {7, 8, 12, 13, 17, 19, 21, 22};
const std::vector<int> WeaponManagerR::mainGunIndex = mainGuns();
const std::vector<int> WeaponManagerR::wpHandgunIndex = {9, 10};
const std::vector<int> WeaponManagerR::wpShotgunIndex = {17, 18};
const std::vector<int> WeaponManagerR::wpRifleIndex = {0, 1, 6, 7, 8, 13, 14, 15};
const std::vector<int> WeaponManagerR::wpHeavyMachineGunIndex = {2, 3, 4, 5, 16};
const std::vector<int> WeaponManagerR::wpKnifeIndex = {55, 45};

WeaponManagerR::WeaponManagerR() {
  build(nullptr);
}

WeaponManagerR::WeaponManagerR(const std::string& tableText) {
  build(&tableText);
}

void WeaponManagerR::build(const std::string* tableText) {
  weapons.clear();
  std::optional<std::string> text = TableReader::load(tableText, kResource);
  if (!text) {
    kTable.fail("is missing");
  } else if (!tableText && !CheckPackaged(*text)) {
    // Checked before the real parse, so a broken table stores no first-run values.
  } else if (!Parse(*text, weapons)) {
    // Parse appends as it goes: a fault in weapon 5 leaves weapons 0 to 4 behind, which must not
    // pass for a table.
    weapons.clear();
  }

  for (size_t i = 0; i < weapons.size(); ++i) {
    weapons[i]->Id = static_cast<int>(i);
    // Has to follow Parse: the first-run setters leave the fields alone when a key already exists,
    // and load falls back on the parsed initAttackPower.
    weapons[i]->load();
  }
  // These two guns become owned on every run, whatever was stored; with an empty table GetWeapon
  // gives none and nothing happens.
  if (auto* w = GetWeapon(static_cast<int>(GUNS::DesertEagle))) w->setActive(true, false);
  if (auto* w = GetWeapon(static_cast<int>(GUNS::M16))) w->setActive(true, false);
}

bool WeaponManagerR::Parse(const std::string& tableText, std::vector<std::unique_ptr<WeaponR>>& out,
                           FirstRun firstRun) {
  const bool store = firstRun == FirstRun::Store;
  auto record = [&](const engine::XmlNode& element, const std::string& where) {
    auto id = element.attribute("id");
    auto idValue = id ? engine::text::parseInt(*id) : std::nullopt;
    if (!idValue) return kTable.fail("has " + where + " without a decimal \"id\"");

    auto weapon = std::make_unique<WeaponR>();
    WeaponR& w = *weapon;
    // Ids count from 1 and guns from 0, so id 8 is gun 7, a sniper. IsSniper is separate and comes
    // from the "Sniper" element.
    w.bSniper =
        std::find(wpSniperIndex.begin(), wpSniperIndex.end(), *idValue - 1) != wpSniperIndex.end();
    auto readField = [&](const TableField& field) {
      const std::string& n = field.name;
      bool ok = true;
      if (n == "name") {
        w.name = field.value;
      } else if (n == "spriteName") {
        w.spriteName = field.value;
      } else if (n == "initAttackPower") {
        ok = field.asFloat(w.initAttackPower);
        // -1 marks a weapon that kills whatever it hits.
        if (ok && w.initAttackPower == -1.0f) w.initAttackPower = std::numeric_limits<float>::max();
      } else if (n == "bulletsPerClip") {
        ok = field.asInt(w.bulletsPerClip);
      } else if (n == "clipPrice") {
        ok = field.asInt(w.clipPrice);
      } else if (n == "price") {
        ok = field.asFloat(w.price);
      } else if (n == "priceCoins") {
        ok = field.asInt(w.priceCoins);
      } else if (n == "watchAds") {
        ok = field.asInt(w.watchAds);
      } else if (n == "clips") {
        int clips = 0;
        ok = field.asInt(clips);
        // The key ends with w.spriteName, so a record must list "spriteName" before "clips" and
        // "active"; otherwise the value is stored under the bare prefix.
        if (ok && store) w.setClips(clips, true);
      } else if (n == "active") {
        bool active = false;
        ok = field.asBool(active);
        if (ok && store) w.setActive(active, true);
      } else if (n == "FRATES") {
        ok = field.asFloat(w.FRATES);
      } else if (n == "RELOAD") {
        ok = field.asFloat(w.RELOAD);
      } else if (n == "Pistol") {
        ok = field.asBool(w.IsPistol);
      } else if (n == "Sniper") {
        ok = field.asBool(w.IsSniper);
      }
      // An element with an unknown name is skipped and does not fail the record.
      return ok;
    };
    if (!kTable.fields(element, where, readField)) return false;
    // Added only once its fields have all been read, so out holds no half-read record.
    out.push_back(std::move(weapon));
    return true;
  };
  return kTable.read(tableText, "weapons", "weapon", record);
}

bool WeaponManagerR::CheckPackaged(const std::string& tableText) {
  std::vector<std::unique_ptr<WeaponR>> records;
  // Skip keeps this trial parse from writing prefs; its records serve only the checks below and
  // are dropped on return.
  if (!Parse(tableText, records, FirstRun::Skip)) return false;
  if (records.size() != kRecordCount)
    return kTable.fail("has " + engine::text::formatInt(static_cast<long long>(records.size())) +
                       " weapons instead of " +
                       engine::text::formatInt(static_cast<long long>(kRecordCount)));
  // A record's position is its gun: an id that disagrees means a record was lost or moved.
  int position = 0;
  // Parse does not keep the id attribute, so the text is walked a second time: weapon 0 must have
  // id 1, and weapon 23 id 24.
  auto idMatches = [&](const engine::XmlNode& element, const std::string& where) {
    int expected = ++position;
    std::string id = element.attribute("id").value_or("");
    if (engine::text::parseInt(id) == expected) return true;
    return kTable.fail("has " + where + " with the id " + id + " instead of " +
                       engine::text::formatInt(expected));
  };
  if (!kTable.read(tableText, "weapons", "weapon", idMatches)) return false;
  std::map<std::string, size_t> sprites;
  for (size_t i = 0; i < records.size(); ++i) {
    const std::string& sprite = records[i]->spriteName;
    std::string where = "weapon " + engine::text::formatInt(static_cast<long long>(i));
    if (sprite.empty()) return kTable.fail("has " + where + " without a sprite name");
    // emplace leaves an existing entry in place, so at->second is the earlier weapon of that name.
    // Two weapons with one name would share their stored clips, level and ownership.
    auto [at, added] = sprites.emplace(sprite, i);
    if (!added)
      return kTable.fail("has " + where + " with the sprite name \"" + sprite + "\" of weapon " +
                         engine::text::formatInt(static_cast<long long>(at->second)));
  }
  return true;
}

WeaponR* WeaponManagerR::GetWeapon(int index) const {
  if (index < 0 || index >= static_cast<int>(weapons.size())) return nullptr;
  return weapons[static_cast<size_t>(index)].get();
}

WeaponR* WeaponManagerR::GetCurSelectWeapon() const {
  return GetWeapon(getCurSelectedGun());
}

// Without a player the answer is 0, which is also a main gun, so isMainGunCurSelectGun then
// answers true.
int WeaponManagerR::getCurSelectedGun() const {
  return player() ? player()->curSelectedGun : 0;
}

int WeaponManagerR::getCurSelectedMainGun() const {
  return player() ? player()->curSelectedMainGun : 0;
}

int WeaponManagerR::getCurSelectedSubGun() const {
  return player() ? player()->curSelectedSubGun : 0;
}

// A gun in neither list, such as 23, goes into the hand without being filed in a slot.
void WeaponManagerR::EquipeGun(int gun) {
  PlayerR* p = player();
  if (!p) return;
  if (CheckBMainGun(gun))
    p->setCurSelectedMainGun(gun);
  else if (CheckBSubGun(gun))
    p->setCurSelectedSubGun(gun);
  p->setCurSelectedGun(gun);
}

void WeaponManagerR::EquipeCurSelectedGun() {
  PlayerR* p = player();
  if (!p) return;
  // With main gun 1 and secondary gun 7, a hand holding 7 is left alone and one holding 23 changes
  // to 1.
  if (p->curSelectedGun == p->curSelectedSubGun) return;
  if (p->curSelectedGun != p->curSelectedMainGun) p->setCurSelectedGun(p->curSelectedMainGun);
}

bool WeaponManagerR::CheckBMainGun(int gun) const {
  return contains(mainGunIndex, gun);
}

bool WeaponManagerR::CheckBSubGun(int gun) const {
  return CheckBSubGun1(gun);
}

bool WeaponManagerR::CheckBSubGun1(int gun) {
  // Built on the first call, so mainGuns can use it while the static lists are still being set up.
  // It has to hold the same guns as subGunIndex.
  static const std::vector<int> sub = {7, 8, 12, 13, 17, 19, 21, 22};
  return contains(sub, gun);
}

bool WeaponManagerR::isSniper(int gun) const {
  return contains(wpSniperIndex, gun);
}

bool WeaponManagerR::isJuji(int gun) const {
  return contains(wpSniperIndex, gun);
}

bool WeaponManagerR::isJujiCurSelectGun() const {
  return isJuji(getCurSelectedGun());
}

bool WeaponManagerR::isKnife(int gun) const {
  return contains(wpKnifeIndex, gun);
}

bool WeaponManagerR::isMainGunCurSelectGun() const {
  return CheckBMainGun(getCurSelectedGun());
}

bool WeaponManagerR::CheckCurGunEquiped(int gun) const {
  return gun == getCurSelectedMainGun() || gun == getCurSelectedSubGun();
}

void WeaponManagerR::SetWeaponsPref(const std::vector<engine::GameObject*>& objects) {
  // Objects are matched to guns by position; extra objects are ignored, and weapons past the end
  // of the list keep their earlier pref.
  size_t n = std::min(objects.size(), weapons.size());
  for (size_t i = 0; i < n; ++i) weapons[i]->pref = objects[i];
}

void WeaponManagerR::SetGunActive(int gun) {
  if (auto* w = GetWeapon(gun)) w->setActive(true, false);
}

// Fills the secondary slot and does not itself set the gun in hand. Active() makes a weapon owned
// on asking, so the first listed sniper with a record, 7 in a full table, is taken unless it is
// held locked.
void WeaponManagerR::EquipSniperWp() {
  PlayerR* p = player();
  if (!p || isSniper(p->curSelectedSubGun)) return;
  for (int gun : wpSniperIndex) {
    WeaponR* w = GetWeapon(gun);
    if (w && w->Active()) {
      p->setCurSelectedSubGun(gun);
      return;
    }
  }
}

void WeaponManagerR::EquipKnifeWp() {
  PlayerR* p = player();
  if (!p || isKnife(p->curSelectedSubGun)) return;
  for (int gun : wpKnifeIndex) {
    WeaponR* w = GetWeapon(gun);
    if (w && w->Active()) {
      p->setCurSelectedSubGun(gun);
      return;
    }
  }
}
