/*
 * Runs the dialog shown before a mission. ShowUpgradeTj saves the current state, sets up the
 * defence upgrade and the gun offer, then hides the upgrade where it does not apply or closes at
 * once. While the dialog is open, update turns a held button into upgrade steps. Both "OK" and the
 * case with nothing to show end in CloseUT, which either starts loading the map scene or goes back
 * to the saved state.
 */
#include "ui/menus/armory/upgrade_tj_ui.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/load_op.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/progress_bar.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween_kinds.h"
#include "game/state/game_r.h"
#include "game/state/game_string_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_recommend.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/armory/progress_ui.h"
#include "ui/menus/armory/upgrade_btn_click.h"
#include "ui/menus/armory/weapon_ui.h"

engine::Ref<UpgradeTjUI> UpgradeTjUI::upgradeTjUIScript;
std::string UpgradeTjUI::LScene;

void UpgradeTjUI::resetStatics() {
  upgradeTjUIScript.reset();
  LScene = "map";
}

void UpgradeTjUI::describe(engine::ClassBuilder<UpgradeTjUI>& c) {
  describeDefenceHold(c);
  c.field("upgradeTjUI", &UpgradeTjUI::upgradeTjUI)
      .field("tjObj", &UpgradeTjUI::tjObj)
      .field("upgradeObj", &UpgradeTjUI::upgradeObj)
      .field("ts", &UpgradeTjUI::ts)
      .field("gunName", &UpgradeTjUI::gunName)
      .field("gunSprite", &UpgradeTjUI::gunSprite)
      .field("price", &UpgradeTjUI::price)
      .method("UpgradeDefenseTjBtnResponse", &UpgradeTjUI::UpgradeDefenseTjBtnResponse);
}

void UpgradeTjUI::awake() {
  upgradeTjUIScript = this;
  uiHelpers::setActive(upgradeTjUI, false);
  // The scale comes from the widget's current size, so it has to be taken before gunPicture::show
  // resizes the sprite.
  gunPicture::referenceScale(gunSprite.get(), "ak47_gold", wpScaleX, wpScaleY);
}

void UpgradeTjUI::onDestroy() {
  if (upgradeTjUIScript.get() == this) upgradeTjUIScript.reset();
}

void UpgradeTjUI::update() {
  // The held flag is shared with the other upgrade dialog; the state decides which of the two
  // takes the step.
  if (UpgradeBtnClick::bUpgradeBtnPressed && GameR::gameState == GameState::UPGRADETJ)
    UpgradeBtnOnPress();
}

void UpgradeTjUI::ShowUpgradeTj(bool bShow) {
  if (!bShow) {
    uiHelpers::setActive(upgradeTjUI, false);
    return;
  }
  if (engine::TweenScale* tween = ts.get()) {
    tween->resetToBeginning();
    tween->playForward();
  }
  // Saved before the state changes and before any CloseUT below, which chooses its path by it.
  preState = GameR::gameState;
  uiHelpers::setActive(upgradeTjUI, true);
  GameR::gameState = GameState::UPGRADETJ;
  // Both calls run before any branch because each sets up its own part of the dialog as well as
  // returning a result.
  const bool belowZombieLevel = ShowUpgrade2();
  const bool offer = ShowRecommandWp();
  const bool zombie = GameR::modeManager && GameR::modeManager->curMode == GameMode::ZombieMode;
  if (zombie) {
    // In the zombie mode either part is enough to keep the dialog open. It closes when both are
    // absent, and with an offer alone the upgrade part is hidden.
    if (!belowZombieLevel && !offer)
      CloseUT();
    else if (!belowZombieLevel)
      uiHelpers::setActive(upgradeObj, false);
    return;
  }
  // Outside the zombie mode the offer alone decides whether the dialog stays.
  if (!offer) {
    CloseUT();
    return;
  }
  uiHelpers::setActive(upgradeObj, false);
}

bool UpgradeTjUI::ShowRecommandWp() {
  curTjWeapon = WeaponRecommend::getRecommendWeaponIndex();
  WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetWeapon(curTjWeapon) : nullptr;
  // An index with no weapon behind it means no offer: the group is hidden and the caller is told
  // by false.
  if (!w) {
    uiHelpers::setActive(tjObj, false);
    return false;
  }
  uiHelpers::setText(gunName, w->name);
  gunPicture::show(gunSprite.get(), w->spriteName, wpScaleX, wpScaleY);
  if (engine::Label* l = gunName.get())
    if (engine::GameObject* group = l->gameObject()->parent()) group->setActive(true);
  uiHelpers::setText(price, engine::text::formatFloat(w->price) + GameStringR::coins);
  return true;
}

void UpgradeTjUI::UpgradeDefenseTjBtnResponse() {
  if (BtnClick::btnname != "OK") return;
  // Progress is stored before CloseUT, which may start the change of scene.
  storeProgress();
  CloseUT();
}

void UpgradeTjUI::CloseUT() {
  const bool zombie = GameR::modeManager && GameR::modeManager->curMode == GameMode::ZombieMode;
  // These are the states that lead on to a mission. On this path the saved state is not put back
  // and the dialog is not hidden here.
  if ((zombie && preState == GameState::LEVELSELECT) || preState == GameState::MAP) {
    loadScene();
    if (ProgressUI* progress = ProgressUI::progressUIScript.get()) progress->ShowProgressUI();
    return;
  }
  GameR::gameState = preState;
  uiHelpers::setActive(upgradeTjUI, false);
}

void UpgradeTjUI::loadScene() {
  // Map index 3 gives "map3"; without a map manager the name is "map1".
  LScene = "map" + engine::text::formatInt(GameR::mapManager ? GameR::mapManager->curMapIndex1 : 1);
  engine::log::info("UpgradeTjUI: loading " + LScene);
  GameR::async = engine::World::get().loadSceneAsync(LScene);
  // Holds the loaded scene back until activation is allowed, so it does not replace the armory as
  // soon as it is ready.
  if (GameR::async) GameR::async->setAllowActivation(false);
}
