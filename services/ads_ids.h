#pragma once

// Fixed values of the game's rewarded advertisements.
class AdsIds {
public:
  // The coins of the default reward.
  static int rewardCount;

  static void resetStatics();
};
