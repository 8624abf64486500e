/*
 * Offers a random weapon that the manager knows and reports as not active, taking from WR1 while
 * it has one, then from WR2, else returning -1.
 */
#include "game/state/weapon_recommend.h"

#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "game/state/game_r.h"
#include "game/state/weapon_manager_r.h"

const std::vector<int> WeaponRecommend::WR1 = {18};
const std::vector<int> WeaponRecommend::WR2 = {19};
std::vector<int> WeaponRecommend::wrAl;

void WeaponRecommend::resetStatics() {
  wrAl.clear();
}

int WeaponRecommend::getRecommendWeaponIndex() {
  int gun = getRecommendWeaponIndex(WR1);
  if (gun != -1) return gun;
  return getRecommendWeaponIndex(WR2);
}

int WeaponRecommend::getRecommendWeaponIndex(const std::vector<int>& list) {
  wrAl.clear();
  WeaponManagerR* table = GameR::weaponManager.get();
  for (int gun : list) {
    WeaponR* w = table ? table->GetWeapon(gun) : nullptr;
    if (w && !w->Active()) wrAl.push_back(gun);
  }
  if (wrAl.empty()) return -1;
  // range must leave out its upper bound: with one candidate it gets 0 and 1, and only index 0
  // exists.
  return wrAl[static_cast<size_t>(engine::sharedRandom().range(0, static_cast<int>(wrAl.size())))];
}
