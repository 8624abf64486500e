/*
 * Keeps a map's unlock flag, ad count and level ranks in the preference store under keys that
 * include spriteName, so that name must be set before initMap or a setter runs.
 */
#include "game/state/map_r.h"

#include "engine/core/text.h"
#include "game/state/player_prefs.h"

using Persist::PlayerPrefs;

void MapR::set_Active(bool value) {
  active = value;
  PlayerPrefs::SetBool("M.active" + spriteName, value);
  PlayerPrefs::Flush();
}

void MapR::set_HasWatchedAdCount(int value) {
  hasWatchedAdCount = value;
  PlayerPrefs::SetInt("M.hasWatchedAdCount" + spriteName, value);
}

void MapR::initMap() {
  active = PlayerPrefs::GetBool("M.active" + spriteName, false);
  hasWatchedAdCount = PlayerPrefs::GetInt("M.hasWatchedAdCount" + spriteName, 0);
}

// The new rank replaces the stored one, even a higher one.
void MapR::setMapRank(int level, int stars) {
  PlayerPrefs::SetInt("M.rank" + spriteName + engine::text::formatInt(level), stars);
  PlayerPrefs::Flush();
}

int MapR::getMapRank(int level) const {
  return PlayerPrefs::GetInt("M.rank" + spriteName + engine::text::formatInt(level), 0);
}
