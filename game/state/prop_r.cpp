/*
 * Keeps an item's count and wear the same in memory and in the stored prefs, flushing after each
 * write; the keys end with spriteName, so that name must be set before the first call.
 */
#include "game/state/prop_r.h"

#include "game/state/player_prefs.h"

using Persist::PlayerPrefs;

void PropR::setCount(int value, bool binit) {
  std::string key = kCountKey + spriteName;
  // The field stays as it was here; initProp brings in the stored count.
  if (binit && PlayerPrefs::HasKey(key)) return;
  if (value < 0) value = 0;
  count = value;
  PlayerPrefs::SetInt(key, value);
  PlayerPrefs::Flush();
}

void PropR::add(int n) {
  count += n;
  PlayerPrefs::SetInt(kCountKey + spriteName, count);
  PlayerPrefs::Flush();
}

void PropR::setDamage(int value, bool binit) {
  std::string key = kDamageKey + spriteName;
  if (binit && PlayerPrefs::HasKey(key)) return;
  damage = value;
  PlayerPrefs::SetInt(key, value);
  PlayerPrefs::Flush();
}

void PropR::initProp() {
  damage = PlayerPrefs::GetInt(kDamageKey + spriteName, 0);
  count = PlayerPrefs::GetInt(kCountKey + spriteName, 0);
}
