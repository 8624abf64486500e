#pragma once

// The phase of the game as the promotion wall sees it; separate from the screens' GameState.
enum class GameStateZn : int {
  NONE = 0,
  MENU = 1,
  EXIT = 2,
  PAUSE = 3,
  GAMEPLAY = 4,
  GAMEOVER = 5,
  MORE = 6,
};
