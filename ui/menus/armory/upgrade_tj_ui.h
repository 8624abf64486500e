#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_state.h"
#include "ui/menus/armory/defence_hold.h"

namespace engine {
class Label;
class Sprite;
class TweenScale;
} // namespace engine

// The armory's pre-mission dialog: in the zombie mode the defence hold-to-upgrade while
// PlayerR::level is below the zombie-mode level, and in every mode a gun not yet owned on offer;
// closing it loads the mission. With nothing to show it closes at once. State UPGRADETJ.
// Reached through its static.
class UpgradeTjUI : public engine::Component, public DefenceHold {
public:
  static engine::Ref<UpgradeTjUI> upgradeTjUIScript;
  static std::string LScene;

  engine::Ref<engine::GameObject> upgradeTjUI, tjObj, upgradeObj;
  engine::Ref<engine::TweenScale> ts;
  GameState preState = GameState::NONE;
  engine::Ref<engine::Label> gunName;
  engine::Ref<engine::Sprite> gunSprite;
  engine::Ref<engine::Label> price;
  int curTjWeapon = -1;
  float wpScaleX = 1, wpScaleY = 1;

  void ShowUpgradeTj(bool bShow);
  bool ShowUpgrade2() { return refresh(); }
  bool ShowRecommandWp();
  void UpgradeBtnOnPress() { step(); }
  void UpgradeDefenseTjBtnResponse();
  void CloseUT();
  void loadScene();

  void awake() override;
  void update() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<UpgradeTjUI>& c);
};
