/*
 * Translates between items, their names and gun numbers, with a fallback for values that have no
 * entry.
 */
#include "ui/menus/good.h"

#include <array>

#include "game/state/guns.h"

namespace {

// Indexed by the enum's value, so the order must follow Good: Medical is 12 and takes the last of
// 13 places.
constexpr std::array<const char*, 13> kNames = {"M16",  "AWP",    "AK47",   "SL8G", "AS50",
                                                "M400", "WA2000", "deagle", "P90",  "M249",
                                                "BOMB", "Coin",   "Medical"};

} // namespace

std::string goodName(Good good) {
  int i = static_cast<int>(good);
  if (i < 0 || i >= static_cast<int>(kNames.size())) return std::to_string(i);
  return kNames[static_cast<size_t>(i)];
}

std::optional<Good> goodOfGun(int gun) {
  switch (static_cast<GUNS>(gun)) {
  case GUNS::P90:
    return Good::P90;
  case GUNS::SL8G:
    return Good::SL8G;
  case GUNS::WA2000:
    return Good::WA2000;
  case GUNS::M249:
    return Good::M249;
  case GUNS::AS50:
    return Good::AS50;
  case GUNS::AK47:
    return Good::AK47;
  case GUNS::AWP:
    return Good::AWP;
  case GUNS::M16:
    return Good::M16;
  default:
    // M400 and deagle have no case above, so no gun number leads to them.
    return std::nullopt;
  }
}
