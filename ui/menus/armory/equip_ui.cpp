/*
 * Lists the items of one class as rows cloned from a template, and shows what the player wears and
 * carries in a strip of slots. The field pc is the shared key: it decides which rows are built and
 * how propOfRow() turns a row number back into an item, so a change of pc must be followed by
 * ShowEquipItemOrList(). A click on a row is traced from the button to its parent's name, then to
 * the item. After a purchase or an equip both the rows and the slots are rebuilt.
 */
#include "ui/menus/armory/equip_ui.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/widget_input.h"
#include "game/state/game_r.h"
#include "game/state/game_string_r.h"
#include "game/state/prop_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/shop.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/armory/aesw_comm.h"
#include "ui/menus/armory/common_ui.h"
#include "ui/menus/armory/weapon_ui.h"

engine::Ref<EquipUI> EquipUI::equipUIScript;

namespace {

PropManagerR* props() {
  return GameR::propManager.get();
}

// A missing parent, child or label is skipped, so a row template may leave out parts.
void childText(engine::GameObject* parent, const char* child, const std::string& text) {
  engine::GameObject* o = parent ? parent->findChild(child) : nullptr;
  if (engine::Label* l = o ? o->get<engine::Label>() : nullptr) l->setText(text);
}

void childSprite(engine::GameObject* parent, const char* child, const std::string& name) {
  engine::GameObject* o = parent ? parent->findChild(child) : nullptr;
  if (engine::Sprite* s = o ? o->get<engine::Sprite>() : nullptr) s->setSpriteName(name);
}

// The slot shows either its "Label" or its picture. An item with a count of 0 is treated like no
// item, so a used-up one leaves the slot empty.
void slot(engine::GameObject* at, PropR* prop, int count) {
  if (!at) return;
  engine::GameObject* label = at->findChild("Label");
  engine::GameObject* picture = at->findChild("prop");
  bool has = prop && count > 0;
  if (label) label->setActive(!has);
  if (picture) picture->setActive(has);
  if (has) childSprite(at, "prop", prop->spriteName);
}

struct ClassButton {
  const char* name;
  PropsClassify pc;
};
// Button names of the class strip. The first five slots in ShowEquiped() follow the same order.
constexpr ClassButton kClasses[] = {{"0Glove", PropsClassify::Gloves},
                                    {"1Bulletproof", PropsClassify::Armor},
                                    {"2Item1", PropsClassify::Medical},
                                    {"3Item2", PropsClassify::Grenade},
                                    {"4Item3", PropsClassify::Decoy}};

} // namespace

void EquipUI::resetStatics() {
  equipUIScript.reset();
}

void EquipUI::describe(engine::ClassBuilder<EquipUI>& c) {
  c.field("equipObj", &EquipUI::equipObj)
      .field("propItemTran", &EquipUI::propItemTran)
      .field("equipProps", &EquipUI::equipProps)
      .method("EuipeBtnResponse", &EquipUI::EuipeBtnResponse);
}

void EquipUI::awake() {
  equipUIScript = this;
}

void EquipUI::onDestroy() {
  if (equipUIScript.get() == this) equipUIScript.reset();
  engine::log::info("Weapon UI Destroy");
}

// Reopens the panel on the class in pc, the one chosen last.
void EquipUI::ShowEquip(bool bShow) {
  if (!bShow) {
    uiHelpers::setActive(equipObj, false);
    return;
  }
  uiHelpers::setActive(equipObj, true);
  ShowEquipItemOrList();
  ShowEquiped();
}

// The overload depends on the argument type: an enum value has to be cast to int by the caller,
// while a plain true or false goes to the bool version.
void EquipUI::ShowEquip(int pcValue) {
  pc = static_cast<PropsClassify>(pcValue);
  uiHelpers::setActive(equipObj, true);
  ShowEquipItemOrList();
  ShowEquiped();
}

// Gloves, armor and grenades come as lists; medical and decoy are single items. A value outside
// these five leaves the rows on screen as they are.
void EquipUI::ShowEquipItemOrList() {
  PropManagerR* table = props();
  if (!table) return;
  switch (pc) {
  case PropsClassify::Gloves:
    ShowEquipItemList(table->gloves);
    break;
  case PropsClassify::Armor:
    ShowEquipItemList(table->armors);
    break;
  case PropsClassify::Grenade:
    ShowEquipItemList(table->grenades);
    break;
  case PropsClassify::Medical:
    ShowEquipItem(table->medical);
    break;
  case PropsClassify::Decoy:
    ShowEquipItem(table->decoy);
    break;
  default:
    break;
  }
}

// The objects are destroyed before the array is cleared, since the array is what finds them again.
// Rows that are already gone are skipped.
void EquipUI::clearRows() {
  for (auto& row : propItemsArray)
    if (engine::GameObject* o = row.get()) engine::World::get().destroy(o);
  propItemsArray.clear();
}

void EquipUI::addRow(PropR& prop, int position) {
  engine::GameObject* tpl = propItemTran.get();
  if (!tpl) return;
  // The template is hidden and serves only as a pattern, so the clone is switched on explicitly
  // further down.
  tpl->setActive(false);
  engine::GameObject* row = engine::World::get().instantiate(*tpl, tpl->parent(), false);
  if (!row) return;
  // Rows stack downward from the template: position 0 lies right on it, position 2 lies two
  // kRowStep lower.
  row->transform().setLocalPosition(tpl->transform().localPosition() -
                                    glm::vec3(0, kRowStep * static_cast<float>(position), 0));
  row->transform().setLocalScale(tpl->transform().localScale());
  row->setActive(true);
  childSprite(row, "Mine", prop.spriteName);
  childText(row, "Num", GameStringR::QTY + engine::text::formatInt(prop.count));
  childText(row, "Title", prop.name);
  childText(row, "desc", prop.desc);
  childText(row, "price", engine::text::formatInt(prop.price));
  childText(row, "buycount", "X5\r\nBuy");
  bool equipped = props() && props()->IfEquipThisProp(prop);
  childText(row, "equip", equipped ? "Equiped" : "Equip");
  // This name is the link back to the item: the button handler reads the number after "Frame" and
  // hands it to propOfRow(). It must stay the index in the class list.
  row->setName("Frame" + std::to_string(position));
  propItemsArray.push_back(row);
}

void EquipUI::ShowEquipItemList(const std::vector<PropR*>& list) {
  clearRows();
  // Null entries get no row but keep their number. A list of item, null, item gives Frame0 and
  // Frame2 with a gap between them, so names still match list indexes.
  for (size_t p = 0; p < list.size(); ++p)
    if (list[p]) addRow(*list[p], static_cast<int>(p));
}

void EquipUI::ShowEquipItem(PropR* prop) {
  clearRows();
  if (prop) addRow(*prop, 0);
}

void EquipUI::ShowEquiped() {
  PropManagerR* table = props();
  // A slot that isn't authored comes back as null, which slot() and childSprite() accept.
  auto at = [&](size_t k) { return k < equipProps.size() ? equipProps[k].get() : nullptr; };
  if (table) {
    PropR* glove = table->getCurSelectedGloves();
    PropR* armor = table->getCurSelectedArmor();
    PropR* grenade = table->getCurSelectedGrenades();
    slot(at(0), glove, glove ? glove->count : 0);
    slot(at(1), armor, armor ? armor->count : 0);
    slot(at(2), table->medical, table->medical ? table->medical->count : 0);
    slot(at(3), grenade, grenade ? grenade->count : 0);
    slot(at(4), table->decoy, table->decoy ? table->decoy->count : 0);
  }
  PlayerR* p = uiHelpers::player();
  WeaponManagerR* guns = GameR::weaponManager.get();
  if (!p || !guns) return;
  // The gun slots only change their picture. When there is no weapon for the index, the former
  // picture stays.
  if (WeaponR* main = guns->GetWeapon(p->curSelectedMainGun))
    childSprite(at(5), "prop", main->spriteName);
  if (WeaponR* sub = guns->GetWeapon(p->curSelectedSubGun))
    childSprite(at(6), "prop", sub->spriteName);
}

// Maps a row number to an item of the current class. For medical and decoy any n from 0 up gives
// the one item; for the lists an n past the end gives null.
PropR* EquipUI::propOfRow(int n) const {
  PropManagerR* table = props();
  if (!table || n < 0) return nullptr;
  auto pick = [n](const std::vector<PropR*>& list) {
    return n < static_cast<int>(list.size()) ? list[static_cast<size_t>(n)] : nullptr;
  };
  switch (pc) {
  case PropsClassify::Gloves:
    return pick(table->gloves);
  case PropsClassify::Armor:
    return pick(table->armors);
  case PropsClassify::Grenade:
    return pick(table->grenades);
  case PropsClassify::Medical:
    return table->medical;
  case PropsClassify::Decoy:
    return table->decoy;
  default:
    return nullptr;
  }
}

void EquipUI::EuipeBtnResponse() {
  const std::string& name = BtnClick::btnname;
  for (const ClassButton& c : kClasses) {
    if (name != c.name) continue;
    pc = c.pc;
    ShowEquipItemOrList();
    return;
  }
  if (name == "ButtonBuy" || name == "ButtonEquip") {
    // btnname tells only which kind of button was pressed, the same in each row. The row is found
    // through the sender's parent.
    engine::GameObject* sender = engine::WidgetInput::currentSender();
    engine::GameObject* row = sender ? sender->parent() : nullptr;
    auto n = row ? BtnClick::numberAfter(row->name(), "Frame") : std::nullopt;
    PropR* prop = n ? propOfRow(*n) : nullptr;
    // A found item also proves that the prop manager exists, as propOfRow() returns null without
    // one; props() is used unchecked below for that reason.
    if (!prop) {
      engine::log::warning("EquipUI: no item for \"" + name + "\" of row \"" +
                           (row ? row->name() : std::string()) + "\"");
      return;
    }
    // Medical and decoy items can be bought but are never equipped here, so their equip button
    // does nothing.
    bool equips =
        pc == PropsClassify::Gloves || pc == PropsClassify::Armor || pc == PropsClassify::Grenade;
    if (name == "ButtonBuy") {
      // Payment comes first: a result of 0 or less ends the click before the count changes.
      if (Shop::Buy(1, prop->price, true) <= 0) return;
      prop->setCount(prop->count + 1, false);
      // A bought item of these classes is put on at once, in place of a separate click on its
      // equip button.
      if (equips) props()->EquipProp(*prop);
      if (CommonUI* header = CommonUI::commonUIScript.get()) header->UpdateCommon();
    } else {
      if (!equips) return;
      props()->EquipProp(*prop);
    }
    // Rebuilding destroys the clicked row along with its button, so sender and row must not be
    // used after this. prop belongs to the manager's tables, not to the row.
    ShowEquipItemOrList();
    ShowEquiped();
  } else if (name == "5MainWeapon") {
    // Guns have their own tab, so the frame closes this panel and opens the weapon one with the
    // matching type.
    if (AESWComm* frame = AESWComm::aeswComm.get())
      frame->ShowWeapon(static_cast<int>(QWPType::MAINGUN));
  } else if (name == "6SubWeapon") {
    if (AESWComm* frame = AESWComm::aeswComm.get())
      frame->ShowWeapon(static_cast<int>(QWPType::SUBGUN));
  }
}
