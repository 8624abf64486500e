/*
 * Holds the current game mode, keeps progress per map in the preference store and starts the
 * mission that fits the mode. Levels and stars are not cached: each call turns a map position into
 * the map's name through GameR::mapManager and uses that name in the key. Until that manager
 * exists, reads give their defaults and writes of levels and stars are dropped. CreateModeRoles
 * acts on curMode, so the mode has to be set first, and the scene must already hold the matching
 * mission manager.
 */
#include "game/state/mode_manager_r.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/missions/break_bomb_mode_manager.h"
#include "game/missions/elite_q_mode_manager.h"
#include "game/missions/gangster_manager_s.h"
#include "game/missions/gangster_q_mode_manager.h"
#include "game/missions/hostage_rescue_mode_manager.h"
#include "game/missions/zombie_q_mode_manager.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/player_prefs.h"
#include "game/state/weapon_manager_r.h"

using Persist::PlayerPrefs;

namespace {

// Empty when there is no map manager or the position has no map; the helpers and the star methods
// below rely on this to skip the store.
std::optional<std::string> mapName(int mapPosition) {
  MapManagerR* maps = GameR::mapManager.get();
  MapR* map = maps ? maps->GetMapByIndex(mapPosition) : nullptr;
  if (!map) return std::nullopt;
  return map->name;
}

// Level 1 is the answer both for an unknown map and for a map whose key was never written.
int readLevel(const char* prefix, int mapPosition) {
  auto name = mapName(mapPosition);
  return name ? PlayerPrefs::GetInt(prefix + *name, 1) : 1;
}

void writeLevel(const char* prefix, int mapPosition, int level) {
  if (auto name = mapName(mapPosition)) PlayerPrefs::SetInt(prefix + *name, level);
}

// Null means that the mode keeps no stars; setStars then does nothing and getStars gives 0.
const char* starsPrefix(GameMode mode) {
  if (mode == GameMode::HostageRescue) return "HostageRescueModeStars";
  if (mode == GameMode::BreakBomb) return "BombBreakModeStars";
  return nullptr;
}

void missionNotAvailable(GameMode mode) {
  engine::log::warning("CreateModeRoles: the " + gameModeName(mode) +
                       " mission is not available; nothing starts");
}

} // namespace

ModeManagerR::ModeManagerR() {
  curMode = GameMode::SniperMode;
  knifeModeActive = PlayerPrefs::GetBool("mode.active" + gameModeName(GameMode::KnifeMode), false);
  sniperModeActive =
      PlayerPrefs::GetBool("mode.active" + gameModeName(GameMode::SniperMode), false);
  zombieModeLevel = 4;
}

// The level is stored and flushed before the maps are looked up, so it is kept even without a map
// manager. The thresholds add up: level 25 passes 10 and 20 and so unlocks positions 1 and 2,
// while 3 and 4 wait for 30 and 40. A lower level later locks nothing again.
void ModeManagerR::SetZombieModeLevel(int level) {
  zombieModeLevel = level;
  PlayerPrefs::SetInt("ZombieModeLevel", level);
  PlayerPrefs::Flush();
  MapManagerR* maps = GameR::mapManager.get();
  if (!maps) return;
  auto unlock = [maps](int position) {
    MapR* map = maps->GetMapByIndex(position);
    // Skipping maps that are already active avoids a needless write and flush, since set_Active
    // does both.
    if (map && !map->active) map->set_Active(true);
  };
  if (level > 9) unlock(1);
  if (level >= 20) unlock(2);
  if (level >= 30) unlock(3);
  if (level >= 40) unlock(4);
}

int ModeManagerR::getSniperModeLevel(int mapPosition) const {
  return readLevel("SniperModeLevel", mapPosition);
}

int ModeManagerR::getHostageRescueModeLevel(int mapPosition) const {
  return readLevel("HostageRescueModeLevel", mapPosition);
}

int ModeManagerR::getBombBreakModeLevel(int mapPosition) const {
  return readLevel("BombBreakModeLevel", mapPosition);
}

// The unlock check receives the level alone, whichever map it was reached on, and runs even when
// the position has no map and the level is then not written.
void ModeManagerR::setSniperModeLevel(int mapPosition, int level) {
  if (GameR::mapManager) GameR::mapManager->CheckUnlLockMap(level);
  writeLevel("SniperModeLevel", mapPosition, level);
}

void ModeManagerR::setHostageRescueModeLevel(int mapPosition, int level) {
  writeLevel("HostageRescueModeLevel", mapPosition, level);
}

void ModeManagerR::setBombBreakModeLevel(int mapPosition, int level) {
  writeLevel("BombBreakModeLevel", mapPosition, level);
}

void ModeManagerR::setStars(GameMode mode, int mapPosition, int level, int stars) {
  const char* prefix = starsPrefix(mode);
  if (!prefix) return;
  auto name = mapName(mapPosition);
  if (!name) return;
  // The level number closes the key, so each level of a map has its own entry; the latest count
  // replaces the old one.
  PlayerPrefs::SetInt(prefix + *name + engine::text::formatInt(level), stars);
  PlayerPrefs::Flush();
}

int ModeManagerR::getStars(GameMode mode, int mapPosition, int level) const {
  const char* prefix = starsPrefix(mode);
  if (!prefix) return 0;
  auto name = mapName(mapPosition);
  if (!name) return 0;
  return PlayerPrefs::GetInt(prefix + *name + engine::text::formatInt(level), 0);
}

int ModeManagerR::getModePrice(GameMode mode) const {
  if (mode == GameMode::SniperMode) return 18000;
  if (mode == GameMode::KnifeMode) return 20000;
  return 0;
}

bool ModeManagerR::getModeActive(GameMode mode) const {
  if (mode == GameMode::SniperMode) return sniperModeActive;
  if (mode == GameMode::KnifeMode) return knifeModeActive;
  return false;
}

void ModeManagerR::setModeActive(GameMode mode) {
  if (mode == GameMode::SniperMode) sniperModeActive = true;
  if (mode == GameMode::KnifeMode) knifeModeActive = true;
  PlayerPrefs::SetBool("mode.active" + gameModeName(mode), true);
  PlayerPrefs::Flush();
}

void ModeManagerR::CreateModeRoles() {
  switch (curMode) {
  case GameMode::SniperMode:
    if (GangsterManagerS* manager = GangsterManagerS::gangsterManagerScript.get())
      manager->makeGangsters();
    else
      engine::log::warning("CreateModeRoles: the scene has no sniper mission manager");
    return;
  case GameMode::KnifeMode:
    // Knife mode puts the secondary gun in hand before the mission starts, then shares the
    // competitive mission's manager through the fallthrough. setCurSelectedGun also saves the
    // choice.
    if (PlayerRManager::player && GameR::weaponManager)
      PlayerRManager::player->setCurSelectedGun(GameR::weaponManager->getCurSelectedSubGun());
    [[fallthrough]];
  case GameMode::CompetitiveMode:
    if (GangsterQModeManager* manager = GangsterQModeManager::gangsterQModeManager.get())
      manager->CreateQGangsters();
    else
      engine::log::warning("CreateModeRoles: the scene has no competitive mission manager");
    return;
  case GameMode::HostageRescue:
    if (HostageRescueModeManager* manager =
            HostageRescueModeManager::hostageRescueModeManager.get())
      manager->CreateQGangsters();
    else
      engine::log::warning("CreateModeRoles: the scene has no hostage-rescue mission manager");
    return;
  case GameMode::BreakBomb:
    if (BreakBombModeManager* manager = BreakBombModeManager::breakBombModeManager.get())
      manager->CreateQGangsters();
    else
      engine::log::warning("CreateModeRoles: the scene has no bomb-defusal mission manager");
    return;
  case GameMode::ZombieMode:
    if (ZombieQModeManager* manager = ZombieQModeManager::zombieQModeManager.get())
      manager->CreateQZombies();
    else
      engine::log::warning("CreateModeRoles: the scene has no zombie mission manager");
    return;
  case GameMode::EliteMode:
    if (EliteQModeManager* manager = EliteQModeManager::eliteQModeManager.get())
      manager->CreateQGAndZ();
    else
      engine::log::warning("CreateModeRoles: the scene has no elite mission manager");
    return;
  // Returns without a warning, unlike the modes that reach the default case.
  case GameMode::MixedMode:
    return;
  default:
    missionNotAvailable(curMode);
    return;
  }
}
