/*
 * Loads the player's profile from the preference store and writes changes back. initPlayer fills
 * the fields once the weapon table exists, replacing gun choices that cannot be used; after that
 * the fields are the working copy, and the stored setters update field and key together and then
 * flush. The integer setters do so through storeInt. The mission result methods add to the loaded
 * counters, so they depend on a load having come first, except the competitive ones, which reload
 * their own map's numbers.
 */
#include "game/state/player_r.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_r.h"
#include "game/state/guns.h"
#include "game/state/map_manager_r.h"
#include "game/state/player_prefs.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"

using Persist::PlayerPrefs;

namespace {

// A gun the loader may keep: one with a record of the table, which then reads as owned.
bool owned(int gun) {
  WeaponManagerR* table = GameR::weaponManager.get();
  WeaponR* record = table ? table->GetWeapon(gun) : nullptr;
  return record && record->Active();
}

// The number is the 1-based map number, so "P.CWinMap" with map 2 gives "P.CWinMap2".
std::string mapKey(const char* prefix, int mapNumber) {
  return prefix + engine::text::formatInt(mapNumber);
}

constexpr int kM16 = static_cast<int>(GUNS::M16);
constexpr int kDesertEagle = static_cast<int>(GUNS::DesertEagle);
constexpr int kBomb = static_cast<int>(GUNS::BOMB);

void warnGrenadeSlot(const char* slot, int replacement) {
  engine::log::warning(std::string("PlayerR: the stored ") + slot +
                       " gun 23 is the grenade; the run takes gun " +
                       engine::text::formatInt(replacement));
}

} // namespace

PlayerR::PlayerR() : m_detachedManager(std::make_unique<PlayerRManager>()) {
  playerManager = m_detachedManager.get();
}

// Defined here because destroying the owned rig needs the full PlayerRManager type, which the
// header only forward-declares.
PlayerR::~PlayerR() = default;

// The detached rig stays owned by m_detachedManager, so switching to another rig does not destroy
// it.
void PlayerR::SetPlayerManager(PlayerRManager* rig) {
  playerManager = rig;
}

// Without a weapon table no gun counts as owned, and both slots fall back to their replacements.
// Replaced guns and a corrected defence level stay in memory; the stored values are left as they
// were.
void PlayerR::initPlayer() {
  data = PlayerPrefs::GetBool("p.bdata", true);
  coins = PlayerPrefs::GetInt("P.coins", 3000);

  PlayerPrefs::SetBool("strBStartedGame", true);
  PlayerPrefs::Flush();
  bStartedGame = false;

  defense = PlayerPrefs::GetFloat("P.defense", 0.f);

  curSelectedMainGun = PlayerPrefs::GetInt("P.curSelectedMainGun", 21);
  curSelectedSubGun = PlayerPrefs::GetInt("P.curSelectedSubGun", 20);
  // Every run starts with the main gun in hand, whatever was held last.
  PlayerPrefs::GetInt("P.curSelectedGun", 21);
  // Copied before the slots are checked, so it may still hold an unusable gun; the last check
  // below repairs it.
  curSelectedGun = curSelectedMainGun;

  // The grenade has a record, so it reads as owned, but a mission played with it in a slot
  // is played with the grenade in hand; it takes the replacement of a gun without a record.
  // Slot kinds are not checked: the first-run defaults themselves put each starter gun in the
  // other one's slot.
  if (curSelectedMainGun == kBomb) warnGrenadeSlot("main", kM16);
  // The warning has to come before this line, which overwrites the value it tests.
  if (!owned(curSelectedMainGun) || curSelectedMainGun == kBomb) curSelectedMainGun = kM16;
  if (curSelectedSubGun == kBomb) warnGrenadeSlot("secondary", kDesertEagle);
  if (!owned(curSelectedSubGun) || curSelectedSubGun == kBomb) curSelectedSubGun = kDesertEagle;
  // Must follow the main slot's check, because it falls back to the corrected main gun. With the
  // grenade stored as main gun, the slot first becomes the M16 and the gun in hand then takes the
  // M16 too.
  if (!owned(curSelectedGun) || curSelectedGun == kBomb) curSelectedGun = curSelectedMainGun;

  int storedDefLevel = PlayerPrefs::GetInt("P.level", 0);
  // Below 0 the damage factor exceeds 1, then turns infinite at -50 and negative below it.
  if (storedDefLevel < 0) {
    engine::log::warning("PlayerR: the stored defence level \"P.level\" " +
                         engine::text::formatInt(storedDefLevel) + " is below 0; it counts as 0");
    storedDefLevel = 0;
  }
  // Uses the memory-only setter, so loading computes defensePower without writing the level back.
  set_deflevel(storedDefLevel);
  PlayerPrefs::GetFloat("P.levelUpgrade", 0.f);

  // These come from the keys without a map number; getCTJ later replaces the same four fields with
  // one map's counters.
  CWin = PlayerPrefs::GetInt("P.CWin", 0);
  CLost = PlayerPrefs::GetInt("P.CLost", 0);
  CKills = PlayerPrefs::GetInt("P.CKills", 0);
  CHeadShots = PlayerPrefs::GetInt("P.CHeadShots", 0);
  EWin = PlayerPrefs::GetInt("P.EWin", 0);
  ELost = PlayerPrefs::GetInt("P.ELost", 0);
  EKills = PlayerPrefs::GetInt("P.EKills", 0);
  EHeadShots = PlayerPrefs::GetInt("P.EHeadShots", 0);
  SWin = PlayerPrefs::GetInt("P.SWin", 0);
  SLost = PlayerPrefs::GetInt("P.SLost", 0);
  SKills = PlayerPrefs::GetInt("P.SKills", 0);
  SHeadShots = PlayerPrefs::GetInt("P.SHeadShots", 0);
  KWin = PlayerPrefs::GetInt("P.KWin", 0);
  KLost = PlayerPrefs::GetInt("P.KLost", 0);
  KKills = PlayerPrefs::GetInt("P.KKills", 0);
  KHeadShots = PlayerPrefs::GetInt("P.KHeadShots", 0);

  head = PlayerPrefs::GetInt("P.head", 0);
  name = PlayerPrefs::GetString("P.name", "");
  devn = PlayerPrefs::GetString("P.devn", "");
  pid = PlayerPrefs::GetString("P.pid", "pid");

  bGift1 = PlayerPrefs::GetBool("P.Gift1", false);
  bGift2 = PlayerPrefs::GetBool("P.Gift2", false);
  bGift3 = PlayerPrefs::GetBool("P.Gift3", false);
  rateCount = PlayerPrefs::GetInt("P.RateCount", 0);
  killCount = PlayerPrefs::GetInt("P.killcount", 0);
}

// Changes the field and the store in one step so they cannot drift apart. The key must be the one
// initPlayer reads for that field, or the value is lost at the next start.
void PlayerR::storeInt(const char* key, int& field, int value) {
  field = value;
  PlayerPrefs::SetInt(key, value);
  PlayerPrefs::Flush();
}

void PlayerR::setCoins(int value) {
  storeInt("P.coins", coins, value);
}

// A negative n subtracts; the sum is stored as it is, with no floor at 0.
void PlayerR::addCoins(int n) {
  storeInt("P.coins", coins, coins + n);
}

void PlayerR::setDefense(float value) {
  defense = value;
  PlayerPrefs::SetFloat("P.defense", value);
  PlayerPrefs::Flush();
}

// The factor shrinks with diminishing effect and stays above 0 for levels from 0 up: level 0 gives
// 1, level 10 gives 1 / 1.2, about 0.83, and level 50 gives 0.5.
void PlayerR::set_deflevel(int value) {
  m_deflevel = value;
  defensePower = 1.0f / (1.0f + 0.02f * static_cast<float>(value));
}

// Writes the level even when it is lower than the stored one, unlike setLevel, which shares the
// key but only raises it.
void PlayerR::setDefLevel(int value) {
  set_deflevel(value);
  PlayerPrefs::SetInt("P.level", value);
  PlayerPrefs::Flush();
}

// "P.level" is also the store's defence level, read back at the next start, while `level`
// starts at 0 in each process: storing a lower value would take a bought level away.
void PlayerR::setLevel(int value) {
  // With 7 stored, a value of 3 changes only this field, while 8 is also written. The defence
  // level in memory and defensePower do not move until initPlayer reads the key again.
  level = value;
  if (value <= PlayerPrefs::GetInt("P.level", 0)) return;
  PlayerPrefs::SetInt("P.level", value);
  PlayerPrefs::Flush();
}

void PlayerR::setLevelUpgrade(float progress) {
  levelUpgrade = progress;
  PlayerPrefs::SetFloat("P.levelUpgrade", progress);
  PlayerPrefs::Flush();
}

// Ownership is not checked here, only when initPlayer loads the two slots. The stored gun in hand
// does not carry over either, since each load starts from the main gun.
void PlayerR::setCurSelectedGun(int gun) {
  storeInt("P.curSelectedGun", curSelectedGun, gun);
}

void PlayerR::setCurSelectedMainGun(int gun) {
  storeInt("P.curSelectedMainGun", curSelectedMainGun, gun);
}

void PlayerR::setCurSelectedSubGun(int gun) {
  storeInt("P.curSelectedSubGun", curSelectedSubGun, gun);
}

// Overwrites the four C counters in memory, so whatever they held for another map is gone from the
// fields; a map never played reads as zeros.
void PlayerR::getCTJ(int mapNumber) {
  CWin = PlayerPrefs::GetInt(mapKey("P.CWinMap", mapNumber), 0);
  CLost = PlayerPrefs::GetInt(mapKey("P.CLostMap", mapNumber), 0);
  CKills = PlayerPrefs::GetInt(mapKey("P.CKillsMap", mapNumber), 0);
  CHeadShots = PlayerPrefs::GetInt(mapKey("P.CHeadShotsMap", mapNumber), 0);
}

// Works on the current map, or map 1 without a map manager. Reloading first keeps another map's
// numbers out of the sum: if map 2 has 4 wins and 30 kills stored, a win with 10 kills stores 5
// and 40 under map 2's keys.
void PlayerR::setCTJ(bool win, int kills, int headShots) {
  int n = GameR::mapManager ? GameR::mapManager->curMapIndex1 : 1;
  getCTJ(n);
  if (win)
    CWin += 1;
  else
    CLost += 1;
  CKills += kills;
  CHeadShots += headShots;
  PlayerPrefs::SetInt(mapKey("P.CWinMap", n), CWin);
  PlayerPrefs::SetInt(mapKey("P.CLostMap", n), CLost);
  PlayerPrefs::SetInt(mapKey("P.CKillsMap", n), CKills);
  PlayerPrefs::SetInt(mapKey("P.CHeadShotsMap", n), CHeadShots);
  PlayerPrefs::Flush();
}

// Adds to the fields as loaded by initPlayer; run before that load, it would replace the stored
// totals with this one mission's. The four writes share one flush at the end.
void PlayerR::setSTJ(bool win, int kills, int headShots) {
  if (win)
    SWin += 1;
  else
    SLost += 1;
  SKills += kills;
  SHeadShots += headShots;
  PlayerPrefs::SetInt("P.SWin", SWin);
  PlayerPrefs::SetInt("P.SLost", SLost);
  PlayerPrefs::SetInt("P.SKills", SKills);
  PlayerPrefs::SetInt("P.SHeadShots", SHeadShots);
  PlayerPrefs::Flush();
}

// Tallies as setSTJ does, on the K counters, and needs the same earlier load.
void PlayerR::setKTJ(bool win, int kills, int headShots) {
  if (win)
    KWin += 1;
  else
    KLost += 1;
  KKills += kills;
  KHeadShots += headShots;
  PlayerPrefs::SetInt("P.KWin", KWin);
  PlayerPrefs::SetInt("P.KLost", KLost);
  PlayerPrefs::SetInt("P.KKills", KKills);
  PlayerPrefs::SetInt("P.KHeadShots", KHeadShots);
  PlayerPrefs::Flush();
}

void PlayerR::setETJ(bool /*win*/, int kills, int /*headShots*/) {
  // The elite mode keeps only its best kill count.
  if (kills > EKills) {
    EKills = kills;
    PlayerPrefs::SetInt("P.EKills", EKills);
  }
  // Runs even without a new best, so changes still pending from other setters are saved here too.
  PlayerPrefs::Flush();
}

void PlayerR::addKillCount(int n) {
  storeInt("P.killcount", killCount, killCount + n);
}

// Stores under the key without a map number, so the per-map numbers that setCTJ keeps are
// unaffected, although both share the field.
void PlayerR::setCWin(int value) {
  storeInt("P.CWin", CWin, value);
}
void PlayerR::setCLost(int value) {
  storeInt("P.CLost", CLost, value);
}
void PlayerR::setCKills(int value) {
  storeInt("P.CKills", CKills, value);
}
void PlayerR::setCHeadShots(int value) {
  storeInt("P.CHeadShots", CHeadShots, value);
}
void PlayerR::setEWin(int value) {
  storeInt("P.EWin", EWin, value);
}
void PlayerR::setELost(int value) {
  storeInt("P.ELost", ELost, value);
}
void PlayerR::setEKills(int value) {
  storeInt("P.EKills", EKills, value);
}
void PlayerR::setEHeadShots(int value) {
  storeInt("P.EHeadShots", EHeadShots, value);
}
void PlayerR::setSWin(int value) {
  storeInt("P.SWin", SWin, value);
}
void PlayerR::setSLost(int value) {
  storeInt("P.SLost", SLost, value);
}
void PlayerR::setSKills(int value) {
  storeInt("P.SKills", SKills, value);
}
void PlayerR::setSHeadShots(int value) {
  storeInt("P.SHeadShots", SHeadShots, value);
}
void PlayerR::setKWin(int value) {
  storeInt("P.KWin", KWin, value);
}
void PlayerR::setKLost(int value) {
  storeInt("P.KLost", KLost, value);
}
void PlayerR::setKKills(int value) {
  storeInt("P.KKills", KKills, value);
}
void PlayerR::setKHeadShots(int value) {
  storeInt("P.KHeadShots", KHeadShots, value);
}

void PlayerR::AddRateCount() {
  storeInt("P.RateCount", rateCount, rateCount + 1);
}

// Takes either value, so passing false makes the gift read as not taken again, also after a
// restart.
void PlayerR::setGift1(bool taken) {
  bGift1 = taken;
  PlayerPrefs::SetBool("P.Gift1", taken);
  PlayerPrefs::Flush();
}

void PlayerR::setGift2(bool taken) {
  bGift2 = taken;
  PlayerPrefs::SetBool("P.Gift2", taken);
  PlayerPrefs::Flush();
}

void PlayerR::setGift3(bool taken) {
  bGift3 = taken;
  PlayerPrefs::SetBool("P.Gift3", taken);
  PlayerPrefs::Flush();
}

void PlayerR::setHead(int value) {
  storeInt("P.head", head, value);
}

void PlayerR::setName(const std::string& value) {
  name = value;
  PlayerPrefs::SetString("P.name", value);
  PlayerPrefs::Flush();
}

void PlayerR::setPid(const std::string& value) {
  pid = value;
  PlayerPrefs::SetString("P.pid", value);
  PlayerPrefs::Flush();
}

void PlayerR::setDevn(const std::string& value) {
  devn = value;
  PlayerPrefs::SetString("P.devn", value);
  PlayerPrefs::Flush();
}

// This key starts with a small "p", unlike the other profile keys. It must stay spelled as in
// initPlayer, or the flag would return to its default of true at each start.
void PlayerR::setData(bool value) {
  data = value;
  PlayerPrefs::SetBool("p.bdata", value);
  PlayerPrefs::Flush();
}
