/*
 * Runs a small card offering one locked gun, with curGun as the state its methods share. Show
 * settles which gun is offered and makes the card visible, while ShowWeapon and ShowBg switch the
 * picture and background for whatever curGun holds. Pictures, backgrounds and the random draw come
 * from WpRecommend, which also takes over when the card is opened.
 */
#include "ui/menus/wp_recommend2.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/label.h"
#include "game/state/game_r.h"
#include "game/state/guns.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/wp_recommend.h"

engine::Ref<WpRecommend2> WpRecommend2::wpRecommendScript;

namespace {

constexpr int kNull = static_cast<int>(GUNS::NULL_);
constexpr int kBomb = static_cast<int>(GUNS::BOMB);

// Null without a weapon manager; Show then treats the gun as one it can't offer.
WeaponR* weapon(int gun) {
  WeaponManagerR* weapons = GameR::weaponManager.get();
  return weapons ? weapons->GetWeapon(gun) : nullptr;
}

} // namespace

void WpRecommend2::resetStatics() {
  wpRecommendScript.reset();
}

void WpRecommend2::describe(engine::ClassBuilder<WpRecommend2>& c) {
  c.field("wpRecommendObj", &WpRecommend2::wpRecommendObj)
      .method("ResetGun", &WpRecommend2::ResetGun);
}

void WpRecommend2::awake() {
  if (!wpRecommendObj) wpRecommendObj = gameObject();
  engine::GameObject* card = wpRecommendObj.get();
  if (card) {
    bg1 = card->findChild("Bg1");
    bg2 = card->findChild("Bg2");
    bg3 = card->findChild("Bg3");
  }
  wpRecommendScript = this;
  // The card stays hidden until Show finds a gun for it.
  if (card) card->setActive(false);
  engine::GameObject* name = card ? card->findChild("front/GunName") : nullptr;
  wpName = name ? name->get<engine::Label>() : nullptr;
}

void WpRecommend2::onDestroy() {
  // A card that woke later may hold the static by now, and its reference must survive.
  if (wpRecommendScript.get() == this) wpRecommendScript.reset();
}

WpRecommend2* WpRecommend2::of(const engine::Ref<engine::GameObject>& cardObject) {
  engine::GameObject* o = cardObject.get();
  return o ? o->get<WpRecommend2>() : nullptr;
}

void WpRecommend2::openOffer(const engine::Ref<engine::GameObject>& cardObject) {
  WpRecommend2* card = of(cardObject);
  if (!card || card->curGun == kNull) {
    engine::log::info("WpRecommend2: no weapon on the offer card");
    return;
  }
  int gun = card->curGun;
  // Hiding ignores the gun argument and leaves curGun as it was.
  card->Show(false, kNull);
  WpRecommend::Open(gun);
}

void WpRecommend2::Show(bool bShow, int gun) {
  // Must run before curGun changes: the picture is looked up from curGun, so the old one would
  // otherwise stay active under the new.
  ShowWeapon(false);
  if (!bShow) {
    uiHelpers::setActive(wpRecommendObj, false);
    return;
  }
  WeaponR* w = weapon(gun);
  // The grenade passes even when active; other guns must be locked.
  if (w && (gun == kBomb || !w->Active())) {
    curGun = gun;
    ShowWeapon(true);
    uiHelpers::setText(wpName, w->name);
    uiHelpers::setActive(wpRecommendObj, true);
    return;
  }
  engine::log::info(std::string("wp:") + (w ? w->name : std::string()));
  engine::log::info(std::string("gun:") + gunsName(gun));
  int other = ShowRandowGun();
  if (other == -1) {
    curGun = kNull;
    uiHelpers::setActive(wpRecommendObj, false);
    return;
  }
  engine::log::info("ret:" + engine::text::formatInt(other));
  // The drawn gun is locked, so the second pass takes the branch above: if gun 5 is owned and 9 is
  // drawn, Show(true, 9) displays 9.
  Show(true, other);
}

void WpRecommend2::ShowWeapon(bool bShow) {
  const WpRecommend::Look* look = WpRecommend::lookOf(curGun);
  if (!look) return;
  // Runs when hiding too; a cardBg of 0 is drawn afresh on each call, so the last call decides the
  // background.
  ShowBg(WpRecommend::drawBg(look->cardBg));
  engine::GameObject* card = wpRecommendObj.get();
  if (engine::GameObject* picture = card ? card->findChild(look->picture) : nullptr)
    picture->setActive(bShow);
}

void WpRecommend2::ShowBg(int i) {
  uiHelpers::setActive(bg1, i == 1);
  uiHelpers::setActive(bg2, i == 2);
  uiHelpers::setActive(bg3, i == 3);
}

int WpRecommend2::ShowRandowGun() {
  return WpRecommend::ShowRandowGun();
}

void WpRecommend2::ResetGun() {
  // Clears the old picture while curGun still names it; the new gun appears only at the next Show.
  ShowWeapon(false);
  int gun = ShowRandowGun();
  curGun = gun == -1 ? kNull : gun;
}
