/*
 * Runs the kit's install first, then passes the game's folder lists to installLayer behind one
 * static flag.
 */
#include "game/install_game.h"

#include "engine/runtime/install_engine.h"
#include "sdk/install_kit.h"

void installGame() {
  installKit();
  static bool installed = false;
  engine::installLayer(installed, [] {
    installMissions();
    installPlayer();
    installGameState();
    installServices();
    installIngameUi();
    installMenus();
  });
}
