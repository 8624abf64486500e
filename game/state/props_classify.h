#pragma once

// The kind of an item of the "props" table.
enum class PropsClassify : int {
  ALL = 0,
  Gloves = 1,
  Armor = 2,
  Medical = 3,
  Grenade = 4,
  Decoy = 5,
  Radar = 6,
};
