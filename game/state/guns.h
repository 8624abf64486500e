#pragma once

// Weapon indices: a weapon's position in the "Weapons" table. `BOMB` is the grenade in hand
// and `NULL_` means no gun (the plain name is a macro of the language).
enum class GUNS : int {
  RPG = 0,
  SCAR = 1,
  HK121 = 2,
  M4PRO = 3,
  P90 = 4,
  RPD = 5,
  AUG = 6,
  SL8G = 7,
  BLT = 8,
  M134 = 9,
  AKMSPRO = 10,
  M4A1 = 11,
  M40A5 = 12,
  WA2000 = 13,
  MP5 = 14,
  M134GOLD = 15,
  M249 = 16,
  AS50 = 17,
  AK47 = 18,
  AWP = 19,
  M16 = 20,
  DesertEagle = 21,
  CZ83 = 22,
  BOMB = 23,
  NULL_ = 24,
};

// The GUNS name of a gun ("AWP", "BOMB"); "NULL" for NULL_ and any value outside the list.
constexpr const char* gunsName(int gun) {
  constexpr const char* kNames[] = {
      "RPG",  "SCAR",    "HK121", "M4PRO",       "P90",    "RPD",  "AUG",      "SL8G", "BLT",
      "M134", "AKMSPRO", "M4A1",  "M40A5",       "WA2000", "MP5",  "M134GOLD", "M249", "AS50",
      "AK47", "AWP",     "M16",   "DesertEagle", "CZ83",   "BOMB", "NULL"};
  return gun >= 0 && gun <= static_cast<int>(GUNS::NULL_) ? kNames[gun] : "NULL";
}
