#pragma once

#include <cstdint>

// The reward codes of rewarded advertisements, recorded in GameImp::fr before a screen asks
// for one. There is no code 10; the free-coin offers record -1, which pays like `Default`.
enum class RewardItem : int32_t {
  None = 0,
  Revive = 1,
  GetFreeMorG = 2,
  UnlockMap = 3,
  Grenade = 4,
  Medical = 5,
  WpRecommend = 6,
  RecommendUI = 7,
  WpFromStore = 8,
  Defense = 9,
  RewardX10Coins = 11,
  TryGun = 12,
  TryGunFromStore = 13,
  Default = 14,
};
