/*
 * Keeps one shared held flag that the upgrade dialogs poll in update, so an upgrade step runs on
 * each frame while it is set.
 */
#include "ui/menus/armory/upgrade_btn_click.h"

bool UpgradeBtnClick::bUpgradeBtnPressed{};

void UpgradeBtnClick::resetStatics() {
  bUpgradeBtnPressed = false;
}

void UpgradeBtnClick::describe(engine::ClassBuilder<UpgradeBtnClick>& c) {
  c.method("OnPress", &UpgradeBtnClick::OnPress).method("OnClick", &UpgradeBtnClick::OnClick);
}

void UpgradeBtnClick::OnPress(bool isPressed) {
  bUpgradeBtnPressed = isPressed;
}

void UpgradeBtnClick::OnClick() {
  bUpgradeBtnPressed = false;
}
