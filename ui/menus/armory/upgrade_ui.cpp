/*
 * Runs the attribute tab's upgrade dialog. ShowUpgrade saves the current state, shows the dialog
 * and refreshes it; update then takes one step per frame while the button is held. "OK" restores
 * the state, stores the progress and has the armory frame show its "3Nature" tab again.
 */
#include "ui/menus/armory/upgrade_ui.h"

#include "engine/core/log.h"
#include "engine/widgets/label.h"
#include "engine/widgets/progress_bar.h"
#include "engine/widgets/tween_kinds.h"
#include "game/state/game_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/armory/aesw_comm.h"
#include "ui/menus/armory/upgrade_btn_click.h"

engine::Ref<UpgradeUI> UpgradeUI::upgradeUIScript;
std::string UpgradeUI::f;

void UpgradeUI::resetStatics() {
  upgradeUIScript.reset();
  f.clear();
}

void UpgradeUI::describe(engine::ClassBuilder<UpgradeUI>& c) {
  describeDefenceHold(c);
  c.field("upgradeUI", &UpgradeUI::upgradeUI)
      .field("ts", &UpgradeUI::ts)
      .method("QUpgradeDefenseBtnResponse", &UpgradeUI::QUpgradeDefenseBtnResponse)
      .method("ClickOut", &UpgradeUI::ClickOut);
}

void UpgradeUI::awake() {
  upgradeUIScript = this;
  uiHelpers::setActive(upgradeUI, false);
}

void UpgradeUI::onDestroy() {
  if (upgradeUIScript.get() == this) upgradeUIScript.reset();
}

void UpgradeUI::update() {
  // UpgradeTjUI polls the same held flag, so the state check keeps this dialog from stepping while
  // that one is open.
  if (UpgradeBtnClick::bUpgradeBtnPressed && GameR::gameState == GameState::UPGRADEDEFENSE)
    UpgradeBtnOnPress();
}

void UpgradeUI::ShowUpgrade(bool bShow) {
  // Passing false just hides the dialog; restoring the state and storing progress belong to "OK".
  if (!bShow) {
    uiHelpers::setActive(upgradeUI, false);
    return;
  }
  if (engine::TweenScale* tween = ts.get()) {
    tween->resetToBeginning();
    tween->playForward();
  }
  preState = GameR::gameState;
  uiHelpers::setActive(upgradeUI, true);
  GameR::gameState = GameState::UPGRADEDEFENSE;
  ShowUpgrade2();
}

void UpgradeUI::QUpgradeDefenseBtnResponse() {
  if (BtnClick::btnname != "OK") return;
  // Restored first, so storeProgress and ShowCommBtn already run under the state the dialog was
  // opened from.
  GameR::gameState = preState;
  storeProgress();
  if (AESWComm* frame = AESWComm::aeswComm.get()) frame->ShowCommBtn("3Nature");
  uiHelpers::setActive(upgradeUI, false);
}

void UpgradeUI::ClickOut() {
  // A click outside is logged and leaves the dialog open.
  engine::log::info("ClickOut");
}
