#pragma once

#include <string>

#include "services/game_state_zn.h"

// What the promotion wall reads of the game: the app's package id and the wall phase.
class GameZn {
public:
  // "test" until the game-state start-up records the app's own id.
  static std::string packageName;
  static GameStateZn gameState;

  static void resetStatics();
};
