#pragma once

// Registers everything the game needs, layer by layer: the engine's, then the kit's, then the
// game's own component types, screen handlers, mission counters, factories and static resets,
// folder by folder. The runner, the benches and the tests call it before anything else.
// Idempotent.
void installGame();

// One install list per folder of the game, called by installGame() in this order.
void installMissions();
void installPlayer();
void installGameState();
void installServices();
void installIngameUi();
void installMenus();
