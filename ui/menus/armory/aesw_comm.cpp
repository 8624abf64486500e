/*
 * Switches between four armory panels so that one is open at a time, and keeps GameR::gameState in
 * step with the open one. A button name goes from AESWCommBtnResponse() to ShowCommBtn(), which
 * looks it up in kTabs, shows one panel, hides the rest and lets ShowTab() move the highlight.
 * ShowWeapon() and ShowEquip() are direct ways in for callers that also choose what the panel
 * lists. Panels are reached through their statics, and one that is absent is skipped.
 */
#include "ui/menus/armory/aesw_comm.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/state/game_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/armory/attribute_ui.h"
#include "ui/menus/armory/common_ui.h"
#include "ui/menus/armory/equip_ui.h"
#include "ui/menus/armory/kefu.h"
#include "ui/menus/armory/mode_ui.h"
#include "ui/menus/armory/setting_ui.h"
#include "ui/menus/armory/shop_ui.h"
#include "ui/menus/armory/weapon_ui.h"

engine::Ref<AESWComm> AESWComm::aeswComm;

namespace {

struct TabRow {
  const char* button;
  GameState state;
};
// The row number is the tab index everywhere: ShowCommBtn() compares it with 0 to 3, and
// pitchSprites and tabs are indexed by it. Reordering the rows means changing those as well.
constexpr TabRow kTabs[] = {{"0Weapon", GameState::WEAPON},
                            {"1Equip", GameState::EQUIP},
                            {"2Shop", GameState::SHOP2},
                            {"3Nature", GameState::Attribute}};

void showWeapons(bool on) {
  if (WeaponUI* w = WeaponUI::weaponUIScript.get()) {
    if (on)
      w->ShowWeapon(true);
    else
      uiHelpers::setActive(w->weaponObj, false);
  }
}
void showEquipment(bool on) {
  if (EquipUI* e = EquipUI::equipUIScript.get()) {
    // True picks the bool overload, which keeps the item class chosen last; the int overload would
    // replace it.
    if (on)
      e->ShowEquip(true);
    else
      uiHelpers::setActive(e->equipObj, false);
  }
}
void showPacks(bool on) {
  if (ShopUI* s = ShopUI::shopUIScript.get()) s->ShowShop(on);
}
void showAttributes(bool on) {
  if (AttributeUI* a = AttributeUI::attributeUIScript.get()) a->ShowAttribute(on);
}
void refreshHeader() {
  if (CommonUI* header = CommonUI::commonUIScript.get()) header->UpdateCommon();
}

} // namespace

void AESWComm::resetStatics() {
  aeswComm.reset();
}

void AESWComm::describe(engine::ClassBuilder<AESWComm>& c) {
  c.field("aeswObj", &AESWComm::aeswObj)
      .field("pitchSprites", &AESWComm::pitchSprites)
      .field("tabs", &AESWComm::tabs)
      .field("tabEf", &AESWComm::tabEf)
      .method("AESWCommBtnResponse", &AESWComm::AESWCommBtnResponse);
}

void AESWComm::awake() {
  aeswComm = this;
  uiHelpers::setActive(aeswObj, false);
  if (GameR::gameState != GameState::MODE) ShowAESWComm(true);
}

void AESWComm::onDestroy() {
  if (aeswComm.get() == this) aeswComm.reset();
  engine::log::info("AESWComm UI Destroy");
}

void AESWComm::ShowAESWComm(bool bShow) {
  uiHelpers::setActive(aeswObj, bShow);
  // Hiding stops here: gameState, i and the active flags of the four panels keep their values.
  if (!bShow) return;
  ShowCommBtn("0Weapon");
  refreshHeader();
}

void AESWComm::hideSubPanels() {
  showAttributes(false);
  showEquipment(false);
  showPacks(false);
  showWeapons(false);
}

// "2Shop" matches at t = 2: the state becomes SHOP2, only showPacks() gets true, and i ends as 2.
// A name outside kTabs changes neither the state nor i, so ShowTab(i) just redraws the open tab.
void AESWComm::ShowCommBtn(const std::string& name) {
  for (int t = 0; t < 4; ++t) {
    if (name != kTabs[t].button) continue;
    GameR::gameState = kTabs[t].state;
    showAttributes(t == 3);
    showEquipment(t == 1);
    showPacks(t == 2);
    showWeapons(t == 0);
    i = t;
    break;
  }
  ShowTab(i);
}

void AESWComm::ShowTab(int index) {
  // An index with no sprite of its own, such as -1, turns all of them off.
  for (size_t k = 0; k < pitchSprites.size(); ++k)
    uiHelpers::setActive(pitchSprites[k], static_cast<int>(k) == index);
  engine::GameObject* marker = tabEf.get();
  engine::GameObject* under = index >= 0 && index < static_cast<int>(tabs.size())
                                  ? tabs[static_cast<size_t>(index)].get()
                                  : nullptr;
  if (!marker || !under) return;
  marker->setParent(under, false);
  // Position and scale are reset after the move so that the marker sits exactly on the new tab,
  // whatever offset it had under the last one.
  marker->transform().setLocalPosition(glm::vec3(0.0f));
  marker->transform().setLocalScale(glm::vec3(1.0f));
}

// Opens the weapon tab on a given weapon type, which EquipUI uses for its two gun slots.
// ShowCommBtn("0Weapon") can't stand in for it, as that path passes true and no type; so the
// state, i and the highlight are set by hand here.
void AESWComm::ShowWeapon(int qType) {
  uiHelpers::setActive(aeswObj, true);
  GameR::gameState = GameState::WEAPON;
  showAttributes(false);
  showEquipment(false);
  showPacks(false);
  if (WeaponUI* w = WeaponUI::weaponUIScript.get()) w->ShowWeapon(qType);
  i = 0;
  ShowTab(0);
}

void AESWComm::ShowEquip(int pc) {
  uiHelpers::setActive(aeswObj, true);
  GameR::gameState = GameState::EQUIP;
  showAttributes(false);
  showWeapons(false);
  showPacks(false);
  if (EquipUI* e = EquipUI::equipUIScript.get()) e->ShowEquip(pc);
  i = 1;
  ShowTab(1);
}

void AESWComm::AESWCommBtnResponse() {
  const std::string& name = BtnClick::btnname;
  if (name == "Set") {
    if (SettingUI* s = SettingUI::settingUIScript.get()) s->ShowSetting();
  } else if (name == "Exit" || name == "FeedBack") {
    // Nothing behind these buttons yet.
  } else if (name == "KeFu") {
    if (KeFu* k = KeFu::keFuScript.get()) k->ShowKeFu();
  } else if (name == "BackButton") {
    ShowAESWComm(false);
    if (ModeUI* modes = ModeUI::modeUIScript.get()) modes->ShowMode(true);
  } else {
    ShowCommBtn(name);
  }
}
