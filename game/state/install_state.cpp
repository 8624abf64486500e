#include "game/install_game.h"

void installGameState() {}
