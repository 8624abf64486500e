#pragma once

#include <functional>

// Spends the player's coins on whole units; the caller adds what was bought to its item.
// Stateless. Main thread only.
class Shop {
public:
  // Buys `count` units at `price`, or as many whole units as the coins pay for; with `bMsg` a
  // purchase is told by the toast. 0 when nothing was bought: a price below 1, or too few
  // coins for one unit (then the not-enough-coins dialog opens).
  static int Buy(int count, int price, bool bMsg);

  // Opens the not-enough-coins dialog; the menus install it. Without one the refusal is only
  // logged.
  static std::function<void()> noCoinsDialog;

  static void resetStatics();
};
