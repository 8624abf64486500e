#pragma once

#include <optional>
#include <string>

// What the item-received dialog shows. Members 0 to 9 are guns, named as the gun they stand for;
// the dialog's template has one child per member.
enum class Good : int {
  M16 = 0,
  AWP = 1,
  AK47 = 2,
  SL8G = 3,
  AS50 = 4,
  M400 = 5,
  WA2000 = 6,
  deagle = 7,
  P90 = 8,
  M249 = 9,
  BOMB = 10,
  Coin = 11,
  Medical = 12,
};

// "M16", "BOMB", "Coin", ...: the member's name; the number for a value outside the list.
std::string goodName(Good good);
// The member named like a gun (its GUNS name); empty for a gun that has none.
std::optional<Good> goodOfGun(int gun);
