#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_state.h"
#include "ui/menus/armory/defence_hold.h"

namespace engine {
class TweenScale;
} // namespace engine

// The armory's hold-to-upgrade dialog of the attribute tab: holding the button spends coins
// step by step toward the next PlayerR::level. State UPGRADEDEFENSE. Reached through its static.
class UpgradeUI : public engine::Component, public DefenceHold {
public:
  static engine::Ref<UpgradeUI> upgradeUIScript;
  static std::string f;

  engine::Ref<engine::GameObject> upgradeUI;
  GameState preState = GameState::NONE;
  engine::Ref<engine::TweenScale> ts;

  void ShowUpgrade(bool bShow);
  void ShowUpgrade2() { refresh(); }
  void UpgradeBtnOnPress() { step(); }
  void QUpgradeDefenseBtnResponse();
  void ClickOut();

  void awake() override;
  void update() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<UpgradeUI>& c);
};
