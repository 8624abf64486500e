#pragma once

#include <vector>

// Picks a weapon to offer from two short lists, the first preferred.
class WeaponRecommend {
public:
  static const std::vector<int> WR1;
  static const std::vector<int> WR2;
  // Scratch list of the candidates of the last pick.
  static std::vector<int> wrAl;
  // Empties the scratch list; the two lists are constants.
  static void resetStatics();

  // A random gun of WR1 that is not owned, else of WR2, else -1.
  static int getRecommendWeaponIndex();
  // A random gun of the list that is not owned, else -1.
  static int getRecommendWeaponIndex(const std::vector<int>& list);
};
