/*
 * Defines the two shared statics that GameManager sets and resetStatics restores.
 */
#include "services/game_zn.h"

std::string GameZn::packageName;
GameStateZn GameZn::gameState{};

void GameZn::resetStatics() {
  packageName = "test";
  gameState = GameStateZn::MENU;
}
