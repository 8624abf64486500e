/*
 * Spells each game mode as its enumerator's name. Stored keys are built from these strings, so
 * changing one would cut off values saved under the old key.
 */
#include "game/state/game_mode.h"

std::string gameModeName(GameMode mode) {
  switch (mode) {
  case GameMode::CompetitiveMode:
    return "CompetitiveMode";
  case GameMode::ZombieMode:
    return "ZombieMode";
  case GameMode::EliteMode:
    return "EliteMode";
  case GameMode::SniperMode:
    return "SniperMode";
  case GameMode::KnifeMode:
    return "KnifeMode";
  case GameMode::MixedMode:
    return "MixedMode";
  case GameMode::HostageRescue:
    return "HostageRescue";
  case GameMode::BreakBomb:
    return "BreakBomb";
  }
  return {};
}
