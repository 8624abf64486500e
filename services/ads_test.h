#pragma once

#include "engine/scene/component.h"

// The ad test scene's controller: installs the game's reward receiver under the test package
// id and drives the older bridge from two buttons. Main thread only.
class AdsTest : public engine::Component {
public:
  static constexpr const char* kPackageName = "com.ze.wimbrel";

  void awake() override;
  void FullAdsBtn();
  void RewardAdsBtn();

  static void describe(engine::ClassBuilder<AdsTest>& c);
};
