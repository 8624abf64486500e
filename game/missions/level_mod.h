#pragma once

// The level tables cycle with the level; a level below 0 still lands inside the cycle.
inline int levelMod(int level, int n) {
  int r = level % n;
  return r < 0 ? r + n : r;
}
