#pragma once

#include "game/state/game_mode.h"

// The current game mode, the zombie mode's level and the levels and stars that the other modes
// keep per map in the preference store. Owned by GameR. Main thread only.
class ModeManagerR {
public:
  ModeManagerR();

  GameMode curMode = GameMode::SniperMode;
  // In memory only; every run starts at 4.
  int zombieModeLevel = 4;
  bool sniperModeActive = false;
  bool knifeModeActive = false;

  void setCurMode(GameMode mode) { curMode = mode; }
  GameMode getCurMode() const { return curMode; }

  // Stores the level and unlocks the maps it reaches.
  void SetZombieModeLevel(int level);

  // Map positions are 0 to 4; another position reads the default and writes nothing.
  int getSniperModeLevel(int mapPosition) const;
  int getHostageRescueModeLevel(int mapPosition) const;
  int getBombBreakModeLevel(int mapPosition) const;
  // Not saved: they reach the disk with the next save.
  void setSniperModeLevel(int mapPosition, int level);
  void setHostageRescueModeLevel(int mapPosition, int level);
  void setBombBreakModeLevel(int mapPosition, int level);

  // Only the hostage-rescue and bomb modes keep stars.
  void setStars(GameMode mode, int mapPosition, int level, int stars);
  int getStars(GameMode mode, int mapPosition, int level) const;

  int getModePrice(GameMode mode) const;
  bool getModeActive(GameMode mode) const;
  void setModeActive(GameMode mode);

  // Starts the mission of the current mode through its mission manager.
  void CreateModeRoles();
};
