/*
 * Holds one weapon's progress and mirrors it in the prefs. load needs spriteName and
 * initAttackPower to be set from the table first; the setters here write field and key together
 * and flush, while a binit call that finds its key returns without touching the field.
 */
#include "game/state/weapon_r.h"

#include "engine/core/log.h"
#include "game/state/player_prefs.h"

using Persist::PlayerPrefs;

// With attackPower2 at 30 and LV at 2 this gives 30 + 30 * 0.4 = 42.
float WeaponR::attackPower() const {
  return attackPower2 + attackPower2 * (static_cast<float>(LV) / 5.0f);
}

bool WeaponR::Active() {
  if (heldLocked) return false;
  if (!active) setActive(true, false);
  return active;
}

void WeaponR::setActive(bool value, bool binit) {
  // Only an explicit grant lifts the lock; a first-run default leaves it in place.
  if (value && !binit) heldLocked = false;
  std::string key = kActiveKey + spriteName;
  if (binit) {
    if (PlayerPrefs::HasKey(key)) return;
  } else {
    engine::log::info(key + (value ? "True" : "False"));
  }
  active = value;
  PlayerPrefs::SetBool(key, value);
  PlayerPrefs::Flush();
}

void WeaponR::setClips(int value, bool binit) {
  std::string key = kClipsKey + spriteName;
  if (binit && PlayerPrefs::HasKey(key)) return;
  clips = value;
  PlayerPrefs::SetInt(key, value);
  PlayerPrefs::Flush();
}

void WeaponR::setBullets(int value, bool binit) {
  std::string key = kBulletKey + spriteName;
  if (binit && PlayerPrefs::HasKey(key)) return;
  bullets = value;
  PlayerPrefs::SetInt(key, value);
  PlayerPrefs::Flush();
}

void WeaponR::setLV(int value, bool binit) {
  std::string key = kLVKey + spriteName;
  if (binit && PlayerPrefs::HasKey(key)) return;
  LV = value;
  PlayerPrefs::SetInt(key, value);
  PlayerPrefs::Flush();
}

void WeaponR::set_WatchedAds(int value) {
  watchedAds = value;
  PlayerPrefs::SetInt(kWatchedAdsKey + spriteName, value);
  PlayerPrefs::Flush();
}

int WeaponR::UpgradeToLvNeedCoins() const {
  // Truncated toward zero, as the armory screens compute it: 1999 gives 399.
  return static_cast<int>(static_cast<double>(price) * 0.2);
}

void WeaponR::load() {
  bullets = PlayerPrefs::GetInt(kBulletKey + spriteName, 0);
  attackPower2 = PlayerPrefs::GetFloat(kAttackPowerKey + spriteName, 0.f);
  // An absent key reads as 0, so a weapon with no stored power starts from the table's
  // initAttackPower.
  if (attackPower2 <= 0) attackPower2 = initAttackPower;
  active = PlayerPrefs::GetBool(kActiveKey + spriteName, false);
  clips = PlayerPrefs::GetInt(kClipsKey + spriteName, 0);
  LV = PlayerPrefs::GetInt(kLVKey + spriteName, 0);
  watchedAds = PlayerPrefs::GetInt(kWatchedAdsKey + spriteName, 0);
}
