/*
 * Shows the loadout before a mission, with one recommended gun on offer, and sends the player on
 * to change it. ShowRecommandGun picks the offer and keeps its index in rWpIndex; ShowEquiped then
 * draws both guns and five items, and fits the offer's picture as well, so it runs second. The
 * buttons hide this screen and open the matching armory tab, or buy the offered gun in place.
 */
#include "ui/menus/armory/recommand_equiped.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/widget_input.h"
#include "game/state/game_r.h"
#include "game/state/prop_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_recommend.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/shop.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/armory/aesw_comm.h"
#include "ui/menus/armory/common_ui.h"
#include "ui/menus/armory/weapon_ui.h"

engine::Ref<RecommandEquiped> RecommandEquiped::recommandEquipedScript;

namespace {

// A null prop counts as zero owned. The slot then shows "no", and its number and picture are
// switched off.
void item(engine::GameObject* at, PropR* prop) {
  if (!at) return;
  int count = prop ? prop->count : 0;
  auto on = [&](const char* child, bool active) {
    if (engine::GameObject* o = at->findChild(child)) o->setActive(active);
  };
  on("no", count <= 0);
  on("Num", count > 0);
  on("prop", count > 0);
  // Past this point the count is positive, which also means that prop is not null where its sprite
  // name is read.
  if (count <= 0) return;
  if (engine::GameObject* num = at->findChild("Num"))
    if (auto* l = num->get<engine::Label>()) l->setText(engine::text::formatInt(count));
  if (engine::GameObject* picture = at->findChild("prop"))
    if (auto* s = picture->get<engine::Sprite>()) s->setSpriteName(prop->spriteName);
}

} // namespace

void RecommandEquiped::resetStatics() {
  recommandEquipedScript.reset();
}

void RecommandEquiped::describe(engine::ClassBuilder<RecommandEquiped>& c) {
  c.field("recommandEquipedObj", &RecommandEquiped::recommandEquipedObj)
      .field("recommandGun", &RecommandEquiped::recommandGun)
      .field("recommandGunName", &RecommandEquiped::recommandGunName)
      .field("recommandGunPrice", &RecommandEquiped::recommandGunPrice)
      .field("mainGun", &RecommandEquiped::mainGun)
      .field("subGun", &RecommandEquiped::subGun)
      .field("props", &RecommandEquiped::props)
      .method("RecommandEquipedResponse", &RecommandEquiped::RecommandEquipedResponse);
}

void RecommandEquiped::awake() {
  recommandEquipedScript = this;
  uiHelpers::setActive(recommandEquipedObj, false);
  // Done once, before any gun is drawn; every gunPicture::show below is given this same pair of
  // scales, so the pictures share one reference.
  gunPicture::referenceScale(mainGun.get(), "ak47_gold", wpScaleX, wpScaleY);
}

void RecommandEquiped::onDestroy() {
  if (recommandEquipedScript.get() == this) recommandEquipedScript.reset();
}

void RecommandEquiped::ShowRecommandEquiped(bool bShow) {
  if (!bShow) {
    uiHelpers::setActive(recommandEquipedObj, false);
    return;
  }
  GameR::gameState = GameState::RECOMMANDEQUIPED;
  uiHelpers::setActive(recommandEquipedObj, true);
  ShowRecommandGun();
  ShowEquiped();
}

void RecommandEquiped::ShowRecommandGun() {
  // Kept in a member because "UnlockGold" must buy the gun that was shown, not ask for a
  // recommendation again.
  rWpIndex = WeaponRecommend::getRecommendWeaponIndex();
  // Picture, name and price are taken to sit under one parent, so hiding that parent removes the
  // whole offer when there is no gun to recommend.
  engine::GameObject* offer = recommandGun ? recommandGun->gameObject()->parent() : nullptr;
  WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetWeapon(rWpIndex) : nullptr;
  if (!w) {
    if (offer) offer->setActive(false);
    return;
  }
  if (offer) offer->setActive(true);
  if (engine::Sprite* s = recommandGun.get()) s->setSpriteName(w->spriteName);
  uiHelpers::setText(recommandGunName, w->name);
  uiHelpers::setText(recommandGunPrice, engine::text::formatFloat(w->price));
  if (engine::Label* l = recommandGunPrice.get())
    if (engine::GameObject* coin = l->gameObject()->findChild("coin")) coin->setActive(true);
}

void RecommandEquiped::ShowEquiped() {
  PlayerR* p = uiHelpers::player();
  WeaponManagerR* guns = GameR::weaponManager.get();
  if (p && guns) {
    if (WeaponR* main = guns->GetWeapon(p->curSelectedMainGun))
      gunPicture::show(mainGun.get(), main->spriteName, wpScaleX, wpScaleY);
    if (WeaponR* sub = guns->GetWeapon(p->curSelectedSubGun))
      gunPicture::show(subGun.get(), sub->spriteName, wpScaleX, wpScaleY);
  }
  if (PropManagerR* table = GameR::propManager.get()) {
    // This order is tied to two others: the slots in props and kByItem in
    // RecommandEquipedResponse. Change all three together, or an "Add" button opens the wrong
    // class.
    PropR* contents[] = {table->medical, table->decoy, table->getCurSelectedGrenades(),
                         table->getCurSelectedGloves(), table->getCurSelectedArmor()};
    for (size_t k = 0; k < 5 && k < props.size(); ++k) item(props[k].get(), contents[k]);
  }
  if (engine::Sprite* s = recommandGun.get()) {
    // The sprite name was set by ShowRecommandGun; passing it through show again fits the picture
    // with the shared scales.
    gunPicture::show(s, s->getSpriteName(), wpScaleX, wpScaleY);
    engine::log::info(s->getSpriteName() + std::to_string(rWpIndex));
  }
}

void RecommandEquiped::RecommandEquipedResponse() {
  const std::string& name = BtnClick::btnname;
  AESWComm* frame = AESWComm::aeswComm.get();
  if (name == "BackBottom") {
    ShowRecommandEquiped(false);
    if (frame) frame->ShowAESWComm(true);
  } else if (name.rfind("Add", 0) == 0) {
    engine::GameObject* sender = engine::WidgetInput::currentSender();
    engine::GameObject* parent = sender ? sender->parent() : nullptr;
    // The "Add" buttons are told apart by their parent's name: under "Item4" the number is 4, and
    // kByItem[3] opens the gloves.
    auto k = parent ? BtnClick::numberAfter(parent->name(), "Item") : std::nullopt;
    constexpr PropsClassify kByItem[] = {PropsClassify::Medical, PropsClassify::Decoy,
                                         PropsClassify::Grenade, PropsClassify::Gloves,
                                         PropsClassify::Armor};
    // Checked before the screen is hidden, so a misnamed item leaves the player here with a
    // warning in the log.
    if (!k || *k < 1 || *k > 5) {
      engine::log::warning("RecommandEquiped: no item for the \"Add\" under \"" +
                           (parent ? parent->name() : std::string()) + "\"");
      return;
    }
    ShowRecommandEquiped(false);
    if (frame) frame->ShowEquip(static_cast<int>(kByItem[*k - 1]));
  } else if (name == "Replace1" || name == "Replace2") {
    ShowRecommandEquiped(false);
    if (frame)
      frame->ShowWeapon(static_cast<int>(name == "Replace1" ? QWPType::MAINGUN : QWPType::SUBGUN));
  } else if (name == "UnlockGold") {
    WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetWeapon(rWpIndex) : nullptr;
    // A result of zero or less means that nothing was bought, so the gun is neither unlocked nor
    // equipped.
    if (!w || Shop::Buy(1, w->priceCoins, true) <= 0) return;
    w->setActive(true, false);
    GameR::weaponManager->EquipeGun(rWpIndex);
    // The purchase can change both the recommendation and the equipped gun, so both parts are
    // drawn again, the offer first as in ShowRecommandEquiped; the header is refreshed last.
    ShowRecommandGun();
    ShowEquiped();
    if (CommonUI* header = CommonUI::commonUIScript.get()) header->UpdateCommon();
  }
}
