/*
 * Sets the reward amount to 2000 in resetStatics; it is zero before that.
 */
#include "services/ads_ids.h"

int AdsIds::rewardCount{};

void AdsIds::resetStatics() {
  rewardCount = 2000;
}
