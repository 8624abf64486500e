#include "services/ads_ids.h"

#include "engine/scene/world.h"

int AdsIds::rewardCount = 2000;

namespace {

const bool kReset = [] {
  engine::World::registerStaticReset([] { AdsIds::rewardCount = 2000; });
  return true;
}();

} // namespace
