/*
 * Lists the guns of one filter and shows, upgrades and equips the selected one. Control runs from
 * the filter to wpArray, from there to the rows, and from the selected row through selectedGun to
 * the detail panel. WeaponBtnResponse dispatches on the button's name, and whatever changes a gun
 * calls ShowWpProperties again so that the panel follows. The list has to be rebuilt before the
 * panel is filled, since the panel looks its gun up in wpArray. The gunPicture helpers at the top
 * also serve the other armory screens.
 */
#include "ui/menus/armory/weapon_ui.h"

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/grid.h"
#include "engine/widgets/label.h"
#include "engine/widgets/progress_bar.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/sprite.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_r.h"
#include "game/state/game_string_r.h"
#include "game/state/weapon_manager_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/shop.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/armory/common_ui.h"

engine::Ref<WeaponUI> WeaponUI::weaponUIScript;

namespace {

using uiHelpers::setActive;
using uiHelpers::setText;

struct Filter {
  const char* button;
  const std::vector<int>* list;
};
// The position in this table is the QWPType value and the index of the tab's sprite in
// wpTypeSprites, so the three orders must agree: "4Snipe" is row 4, SNIPERWP. The pointers refer
// to the manager's own lists, so their contents are read at the time of use.
const Filter kFilters[] = {{"0All", &WeaponManagerR::wpAll},
                           {"1HeavyWeapon", &WeaponManagerR::wpHeavyMachineGunIndex},
                           {"2Pace", &WeaponManagerR::wpRifleIndex},
                           {"3Scatter", &WeaponManagerR::wpShotgunIndex},
                           {"4Snipe", &WeaponManagerR::wpSniperIndex},
                           {"5HandGun", &WeaponManagerR::wpHandgunIndex},
                           {"6MainGun", &WeaponManagerR::mainGunIndex},
                           {"7SubGun", &WeaponManagerR::subGunIndex}};
// Bounds the index check in SwitchWpArray and the name search in WeaponBtnResponse; it must match
// the number of rows in kFilters.
constexpr int kFilterCount = 8;
// The LV at which the panel shows the maxed label and buyUpgrade refuses to sell.
constexpr int kMaxLevel = 5;
const glm::vec4 kChosen{0, 1, 0, 1};
const glm::vec4 kPlain{1, 1, 1, 1};

WeaponManagerR* weapons() {
  return GameR::weaponManager.get();
}

// A null row, or a row without a sprite, is skipped.
void tint(engine::GameObject* row, const glm::vec4& colour) {
  if (engine::Sprite* s = row ? row->get<engine::Sprite>() : nullptr) s->setColor(colour);
}

// Takes the cue as a member function pointer, so the check for a missing sound object is written
// once.
void playSound(void (GameSoundResR::*cue)()) {
  if (GameSoundResR* sounds = GameSoundResR::gameSoundRes.get()) (sounds->*cue)();
}

} // namespace

namespace gunPicture {

// Divides the widget's size by the reference sprite's atlas size: a picture 200 wide over a sprite
// 100 wide gives scaleX 2. On a missing picture or an unusable size the two outputs keep the
// caller's values. The size check also prevents a division by zero.
void referenceScale(engine::Sprite* picture, const char* referenceSprite, float& scaleX,
                    float& scaleY) {
  if (!picture) return;
  auto size = picture->atlasSpriteSize(referenceSprite);
  if (!size || size->x <= 0 || size->y <= 0) {
    engine::log::warning(std::string("armory: no atlas size for \"") + referenceSprite + "\"");
    return;
  }
  scaleX = static_cast<float>(picture->width) / static_cast<float>(size->x);
  scaleY = static_cast<float>(picture->height) / static_cast<float>(size->y);
}

// Sizes each gun by the same scale, so guns keep their relative proportions: at scale 2 a sprite
// of 150 by 50 becomes 300 by 100. Fractions are cut off. If the atlas has no size for the name,
// the widget keeps its present size.
void show(engine::Sprite* picture, const std::string& spriteName, float scaleX, float scaleY) {
  if (!picture) return;
  picture->setSpriteName(spriteName);
  if (auto size = picture->atlasSpriteSize(spriteName))
    picture->setSize(static_cast<int>(scaleX * static_cast<float>(size->x)),
                     static_cast<int>(scaleY * static_cast<float>(size->y)));
}

} // namespace gunPicture

void WeaponUI::resetStatics() {
  weaponUIScript.reset();
}

void WeaponUI::describe(engine::ClassBuilder<WeaponUI>& c) {
  c.field("weaponObj", &WeaponUI::weaponObj)
      .field("wpParent", &WeaponUI::wpParent)
      .field("weapon", &WeaponUI::weapon)
      .field("uiGrid", &WeaponUI::uiGrid)
      .field("uiScrollView", &WeaponUI::uiScrollView)
      .field("damage", &WeaponUI::damage)
      .field("wpName", &WeaponUI::wpName)
      .field("fRate", &WeaponUI::fRate)
      .field("reload", &WeaponUI::reload)
      .field("clipCapacity", &WeaponUI::clipCapacity)
      .field("clipSize", &WeaponUI::clipSize)
      .field("unlockPrice", &WeaponUI::unlockPrice)
      .field("equipBtn", &WeaponUI::equipBtn)
      .field("equip", &WeaponUI::equip)
      .field("lvs", &WeaponUI::lvs)
      .field("upgradeTo", &WeaponUI::upgradeTo)
      .field("upgradePrice", &WeaponUI::upgradePrice)
      .field("maxedLv", &WeaponUI::maxedLv)
      .field("selectedWp", &WeaponUI::selectedWp)
      .field("wpTypeSprites", &WeaponUI::wpTypeSprites)
      .field("upgradeEf", &WeaponUI::upgradeEf)
      .field("attackSlider", &WeaponUI::attackSlider)
      .method("WeaponBtnResponse", &WeaponUI::WeaponBtnResponse);
}

void WeaponUI::awake() {
  weaponUIScript = this;
  // Has to come before the first ShowWpProperties, which resizes this sprite.
  gunPicture::referenceScale(selectedWp.get(), "ak47_gold", wpScaleX, wpScaleY);
}

void WeaponUI::onDestroy() {
  if (weaponUIScript.get() == this) weaponUIScript.reset();
  engine::log::info("Weapon UI Destroy");
}

int WeaponUI::selectedGun() const {
  // Covers an empty list and a position beyond a shorter one. ShowWpProperties and the two buy
  // methods pass the -1 on to GetWeapon and stop when it returns null.
  if (curSelectedGun < 0 || curSelectedGun >= static_cast<int>(wpArray.size())) return -1;
  return wpArray[static_cast<size_t>(curSelectedGun)];
}

// Reopens the tab with the filter and the selected row it had before.
void WeaponUI::ShowWeapon(bool bShow) {
  if (!bShow) {
    setActive(weaponObj, false);
    return;
  }
  setActive(weaponObj, true);
  // Refills wpArray, which ShowWpProperties needs to find the selected gun.
  ShowWeaponList();
  ShowWpProperties();
  SelectTypeBtn(static_cast<int>(qwpType));
}

// The argument's type picks the overload: ShowWeapon(1) opens filter 1, while ShowWeapon(true)
// reopens the tab as it was.
void WeaponUI::ShowWeapon(int qType) {
  curSelectedGun = 0;
  qwpType = static_cast<QWPType>(qType);
  setActive(weaponObj, true);
  ShowWeaponList();
  ShowWpProperties();
  SelectTypeBtn(qType);
}

void WeaponUI::SwitchWpArray() {
  int f = static_cast<int>(qwpType);
  // Copies the list, so wpArray stays fixed until the next rebuild even if the manager's list
  // changes. A filter outside the table leaves the previous copy in place.
  if (f >= 0 && f < kFilterCount) wpArray = *kFilters[f].list;
}

// Rebuilds every row from the template instead of updating the old ones. The template itself stays
// hidden, and each copy is switched on once it is filled.
void WeaponUI::ShowWeaponList() {
  engine::GameObject* tpl = weapon.get();
  if (tpl) tpl->setActive(false);
  auto& world = engine::World::get();
  for (auto& row : wpInsArray)
    if (engine::GameObject* o = row.get()) world.destroy(o);
  wpInsArray.clear();
  SwitchWpArray();
  // Comes after SwitchWpArray, so the detail panel can still find its gun when there is no
  // template.
  if (!tpl) return;
  engine::GameObject* parent = wpParent.get();
  for (size_t p = 0; p < wpArray.size(); ++p) {
    engine::GameObject* row = world.instantiate(*tpl, parent, false);
    if (!row) continue;
    // Rows run downward from the template's place: row 0 sits on it and row 2 lies 2 * 76 = 152
    // below.
    row->transform().setLocalPosition(tpl->transform().localPosition() -
                                      glm::vec3(0, kRowStep * static_cast<float>(p), 0));
    row->transform().setLocalScale(tpl->transform().localScale());
    WeaponR* w = weapons() ? weapons()->GetWeapon(wpArray[p]) : nullptr;
    if (engine::GameObject* gun = row->findChild("GunSprite"))
      if (engine::Sprite* s = gun->get<engine::Sprite>(); s && w) s->setSpriteName(w->spriteName);
    tint(row, static_cast<int>(p) == curSelectedGun ? kChosen : kPlain);
    row->setActive(true);
    // The name carries the position in wpArray, and WeaponBtnResponse reads it back: a press on
    // "Weapon3" selects wpArray[3].
    row->setName("Weapon" + std::to_string(p));
    wpInsArray.push_back(row);
  }
  if (engine::ScrollView* view = uiScrollView.get()) view->resetPosition();
}

void WeaponUI::SelectTypeBtn(int typeIndex) {
  for (size_t k = 0; k < wpTypeSprites.size(); ++k)
    if (engine::Sprite* s = wpTypeSprites[k].get())
      s->setColor(static_cast<int>(k) == typeIndex ? kChosen : kPlain);
}

void WeaponUI::ShowWpProperties() {
  WeaponManagerR* table = weapons();
  const int gun = selectedGun();
  WeaponR* w = table ? table->GetWeapon(gun) : nullptr;
  // Without a gun the panel is left as it stands.
  if (!w) return;
  using engine::text::formatFloat;
  using engine::text::formatInt;
  setText(damage, formatFloat(w->attackPower()));
  setText(wpName, w->name);
  setText(fRate, formatFloat(w->FRATES));
  setText(reload, formatFloat(w->RELOAD));
  setText(clipCapacity, formatInt(w->bulletsPerClip));
  setText(clipSize, formatInt(w->clips));
  // The unlock and upgrade groups have no fields of their own; they are reached as the parents of
  // their labels.
  engine::GameObject* unlockGroup = unlockPrice ? unlockPrice->gameObject()->parent() : nullptr;
  engine::GameObject* upgradeGroup = upgradeTo ? upgradeTo->gameObject()->parent() : nullptr;
  // An active gun shows either the equip button or the equipped mark, plus the upgrade group. An
  // inactive one shows its unlock price and none of these.
  if (w->Active()) {
    if (unlockGroup) unlockGroup->setActive(false);
    bool equipped = table->CheckCurGunEquiped(gun);
    setActive(equip, equipped);
    setActive(equipBtn, !equipped);
    if (upgradeGroup) upgradeGroup->setActive(true);
    if (w->LV >= kMaxLevel) {
      uiHelpers::setActiveOf(upgradeTo, false);
      uiHelpers::setActiveOf(upgradePrice, false);
      uiHelpers::setActiveOf(maxedLv, true);
    } else {
      uiHelpers::setActiveOf(upgradeTo, true);
      uiHelpers::setActiveOf(upgradePrice, true);
      std::string to = GameStringR::upgradeLv;
      // The '$' in the text stands for the next level, so a gun at LV 2 shows 3 there. A text
      // without '$' is shown unchanged.
      if (auto at = to.find('$'); at != std::string::npos) to.replace(at, 1, formatInt(w->LV + 1));
      setText(upgradeTo, to);
      // buyUpgrade charges the same fifth of the price, so the two must change together: a price
      // of 12000 gives 2400.
      setText(upgradePrice, formatFloat(w->price * 0.2f));
      uiHelpers::setActiveOf(maxedLv, false);
    }
  } else {
    if (unlockGroup) unlockGroup->setActive(true);
    setText(unlockPrice, formatFloat(w->price));
    setActive(equip, false);
    setActive(equipBtn, false);
    if (upgradeGroup) upgradeGroup->setActive(false);
  }
  // The first LV marks are lit: at LV 3 those at 0, 1 and 2 are on and the rest are off.
  for (size_t k = 0; k < lvs.size(); ++k) setActive(lvs[k], static_cast<int>(k) < w->LV);
  gunPicture::show(selectedWp.get(), w->spriteName, wpScaleX, wpScaleY);
  if (engine::ProgressBar* bar = attackSlider.get())
    bar->setValue(static_cast<float>(w->LV) * 0.2f + 0.2f);
}

void WeaponUI::WeaponBtnResponse() {
  const std::string& name = BtnClick::btnname;
  if (name.rfind("Weapon", 0) == 0) {
    auto n = BtnClick::numberAfter(name, "Weapon");
    if (!n) return; // told by the reader
    if (*n >= static_cast<int>(wpArray.size())) {
      engine::log::warning("WeaponUI: no row for \"" + name + "\"");
      return;
    }
    // Recolours all rows, which also clears the former choice, without a rebuild that would reset
    // the scroll position.
    for (size_t p = 0; p < wpInsArray.size(); ++p)
      tint(wpInsArray[p].get(), static_cast<int>(p) == *n ? kChosen : kPlain);
    curSelectedGun = *n;
    ShowWpProperties();
  } else if (name == "Equip") {
    if (weapons()) weapons()->EquipeGun(selectedGun());
    // Refreshes the panel so that the equip button gives way to the equipped mark.
    ShowWpProperties();
    playSound(&GameSoundResR::PlayEquip);
  } else if (name == "UnLockGold") {
    // The unlock button of a gun not owned takes no action here.
  } else if (name == "Upgrade") {
    buyUpgrade();
  } else if (name == "ClipSprite") {
    buyClips();
  } else {
    // Any other name is looked up among the filter buttons, and one that matches none does
    // nothing.
    for (int f = 0; f < kFilterCount; ++f) {
      if (name != kFilters[f].button) continue;
      // The old position belonged to another list, so a new filter starts at its first gun.
      curSelectedGun = 0;
      qwpType = static_cast<QWPType>(f);
      ShowWeaponList();
      ShowWpProperties();
      SelectTypeBtn(f);
    }
  }
}

// Raises the selected gun by one level for a fifth of its price. The level cap is checked before
// paying, so a maxed gun costs nothing.
void WeaponUI::buyUpgrade() {
  WeaponR* w = weapons() ? weapons()->GetWeapon(selectedGun()) : nullptr;
  if (!w) return;
  if (w->LV >= kMaxLevel) {
    uiHelpers::toast(GameStringR::maxedLevel);
    return;
  }
  // A result of zero or less ends the purchase here, before the level changes.
  if (Shop::Buy(1, static_cast<int>(w->price * 0.2f), true) <= 0) return;
  w->setLV(w->LV + 1, false);
  ShowWpProperties();
  if (CommonUI* header = CommonUI::commonUIScript.get()) header->UpdateCommon();
  if (engine::GameObject* effect = upgradeEf.get()) {
    // Plays a copy placed under the tab's root and leaves the original for the next upgrade.
    // Position zero and scale one are relative to that parent.
    engine::GameObject* copy = engine::World::get().instantiate(*effect, weaponObj.get());
    if (copy) {
      copy->transform().setLocalPosition(glm::vec3(0.0f));
      copy->transform().setLocalScale(glm::vec3(1.0f));
      copy->setActive(true);
    }
  }
  playSound(&GameSoundResR::PlayUpgrade);
}

void WeaponUI::buyClips() {
  WeaponR* w = weapons() ? weapons()->GetWeapon(selectedGun()) : nullptr;
  if (!w) return;
  // Magazines are sold for active guns; for others a message is shown and no purchase is tried.
  if (!w->Active()) {
    uiHelpers::toast(GameStringR::cantBuyBullet);
    return;
  }
  // Five are asked for, but the number returned is what gets added: with 4 clips and a result of 3
  // the gun ends up with 7.
  int n = Shop::Buy(5, w->clipPrice, true);
  if (n <= 0) return;
  w->setClips(w->clips + n, false);
  ShowWpProperties();
  if (CommonUI* header = CommonUI::commonUIScript.get()) header->UpdateCommon();
  playSound(&GameSoundResR::PlayBuyBullet);
}
