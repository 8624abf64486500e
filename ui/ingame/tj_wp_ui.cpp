/*
 * Offers one weapon during play and sells it for coins. `ShowRecommandWp` fills the dialog and
 * puts the game into `WPTJ`; the button handler then either closes it or buys through `Shop`,
 * marks the weapon owned and switches to it. `curTjWeapon` carries the choice from opening to
 * purchase. Every way out goes through `CloseRecommandUI`, which returns the game to play.
 */
#include "ui/ingame/tj_wp_ui.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/state/game_r.h"
#include "game/state/game_string_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/play_ui.h"
#include "ui/ingame/shop.h"
#include "ui/ingame/ui_helpers.h"

engine::Ref<TJWpUI> TJWpUI::tJWpUIScript;

namespace {

// Null also while no weapon manager exists, so callers need to test only the one pointer.
WeaponR* weapon(int index) {
  WeaponManagerR* weapons = GameR::weaponManager.get();
  return weapons ? weapons->GetWeapon(index) : nullptr;
}

} // namespace

void TJWpUI::resetStatics() {
  tJWpUIScript.reset();
}

void TJWpUI::describe(engine::ClassBuilder<TJWpUI>& c) {
  c.field("tJWpUI", &TJWpUI::tJWpUI)
      .field("gunName", &TJWpUI::gunName)
      .field("gunSprite", &TJWpUI::gunSprite)
      .field("price", &TJWpUI::price)
      .field("curTjWeapon", &TJWpUI::curTjWeapon)
      .field("wpScaleX", &TJWpUI::wpScaleX)
      .field("wpScaleY", &TJWpUI::wpScaleY)
      .method("ShowRecommandWp", &TJWpUI::ShowRecommandWp)
      .method("TJWpBtnResponse", &TJWpUI::TJWpBtnResponse)
      .method("CloseRecommandUI", &TJWpUI::CloseRecommandUI)
      .method("UnlockWeaponCallback2", &TJWpUI::UnlockWeaponCallback2);
}

void TJWpUI::start() {
  tJWpUIScript = this;
  uiHelpers::setActive(tJWpUI, false);
}

void TJWpUI::onDestroy() {
  // Another dialog may have taken the static since; only the current holder clears it.
  if (tJWpUIScript.get() == this) tJWpUIScript.reset();
}

void TJWpUI::ShowRecommandWp(int twp) {
  WeaponR* w = weapon(twp);
  // The HUD's weapon comes from the scene; one outside the table opens nothing.
  if (!w) {
    engine::log::warning("TJWpUI: no weapon " + engine::text::formatInt(twp) + " to recommend");
    return;
  }
  uiHelpers::setActive(tJWpUI, true);
  preState = GameR::gameState;
  GameR::gameState = GameState::WPTJ;
  curTjWeapon = twp;
  uiHelpers::setText(gunName, w->name);
  // The name panel is switched on by itself, because activating the dialog does not change a
  // child's own active flag.
  if (engine::Label* label = gunName.get())
    if (engine::GameObject* panel = label->gameObject()->parent()) panel->setActive(true);
  if (engine::Sprite* picture = gunSprite.get()) {
    picture->setSpriteName(w->spriteName);
    // The cast cuts off fractions: a sprite 125 wide at a `wpScaleX` of 0.5 gives 62. When the
    // atlas returns no size, the former width and height stay.
    if (auto size = picture->atlasSpriteSize(w->spriteName)) {
      picture->width = static_cast<int>(wpScaleX * static_cast<float>(size->x));
      picture->height = static_cast<int>(wpScaleY * static_cast<float>(size->y));
    }
  }
  // The label shows the list price; "Unlock" charges the coin price.
  uiHelpers::setText(price, engine::text::formatFloat(w->price) + GameStringR::coins);
}

// One handler serves both buttons and tells them apart by name; a name other than these two has no
// effect.
void TJWpUI::TJWpBtnResponse() {
  const std::string& name = BtnClick::btnname;
  if (name == "OK") {
    CloseRecommandUI();
    return;
  }
  if (name != "Unlock") return;
  WeaponR* w = weapon(curTjWeapon);
  if (!w) return;
  // A weapon owned already is not sold again.
  if (w->Active()) {
    engine::log::info("TJWpUI: " + w->name + " is owned already; nothing charged");
    CloseRecommandUI();
    return;
  }
  // `Buy` returns the units paid for. With 499 coins and a price of 500 it returns 0, so nothing
  // is unlocked and the dialog stays open. A price below 1 also gives 0, so such a weapon cannot
  // be unlocked here.
  if (Shop::Buy(1, w->priceCoins, true) <= 0) return;
  // Comes after the payment, so a refused purchase never marks the weapon owned.
  w->setActive(true, false);
  GameR::weaponManager->SwitchWeapon(curTjWeapon);
  CloseRecommandUI();
}

// Leaves `WPTJ` through the HUD when there is one, and otherwise sets the state itself, so that
// the game does not stay in the dialog's state.
void TJWpUI::CloseRecommandUI() {
  uiHelpers::setActive(tJWpUI, false);
  if (PlayUI* hud = PlayUI::playUIScript.get())
    hud->ShowPlay(true);
  else
    GameR::gameState = GameState::GAMEPLAY;
}

// Charges nothing and does not mark the weapon owned; it only switches to the weapon shown and
// closes.
void TJWpUI::UnlockWeaponCallback2() {
  if (WeaponManagerR* weapons = GameR::weaponManager.get()) weapons->SwitchWeapon(curTjWeapon);
  CloseRecommandUI();
}
