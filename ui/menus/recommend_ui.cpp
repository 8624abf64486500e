/*
 * Offers one gun beside the player's equipped main and sub guns, and unlocks it for coins or after
 * enough watched advertisements. Show(true) remembers the previous state, draws a gun into curTjWp
 * and fills the labels. The buttons and Reward then act on curTjWp, so it must keep naming the gun
 * on display. An unlocked gun is equipped or switched to, depending on the scene, and
 * UpdateRecommand then draws the next offer.
 */
#include "ui/menus/recommend_ui.h"

#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/load_op.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "game/state/game_r.h"
#include "game/state/guns.h"
#include "game/state/map_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "services/ads_manager.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/play_ui.h"
#include "ui/ingame/shop.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/get_msg.h"
#include "ui/menus/level_s.h"
#include "ui/menus/store.h"
#include "ui/menus/string_zn.h"
#include "ui/menus/wp_recommend.h"

engine::Ref<RecommendUI> RecommendUI::recommendUIScript;

namespace {

constexpr int kNull = static_cast<int>(GUNS::NULL_);

WeaponR* weapon(int gun) {
  WeaponManagerR* weapons = GameR::weaponManager.get();
  return weapons ? weapons->GetWeapon(gun) : nullptr;
}

bool inMapScene() {
  // Build index 0 is treated as the menu scene; any other index counts as a map with a running
  // HUD.
  return engine::World::get().activeScene().buildIndex != 0;
}

} // namespace

void RecommendUI::resetStatics() {
  recommendUIScript.reset();
}

void RecommendUI::route() {
  BtnClick::setScreenHandler(GameState::RECOMMANDUI, [] {
    if (RecommendUI* screen = recommendUIScript.get())
      screen->ResponseRecommendUIBtn(BtnClick::btnname);
  });
}

void RecommendUI::describe(engine::ClassBuilder<RecommendUI>& c) {
  c.field("recommendUIObj", &RecommendUI::recommendUIObj)
      .field("loading", &RecommendUI::loading)
      .field("recommandWp", &RecommendUI::recommandWp)
      .field("mainWp", &RecommendUI::mainWp)
      .field("subWp", &RecommendUI::subWp)
      .field("mainWpName", &RecommendUI::mainWpName)
      .field("subWpName", &RecommendUI::subWpName)
      .field("recommandWpName", &RecommendUI::recommandWpName)
      .field("price", &RecommendUI::price)
      .field("watchVideo", &RecommendUI::watchVideo)
      .field("watchedVideo", &RecommendUI::watchedVideo)
      .field("force", &RecommendUI::force)
      .field("frate", &RecommendUI::frate)
      .field("reload", &RecommendUI::reload)
      .field("capacity", &RecommendUI::capacity)
      .field("recommand", &RecommendUI::recommand)
      .method("Show", &RecommendUI::Show)
      .method("Reward", &RecommendUI::Reward);
}

void RecommendUI::start() {
  route();
  // The screen starts hidden, and becomes reachable by clicks only once the static is set below.
  uiHelpers::setActive(recommendUIObj, false);
  recommendUIScript = this;
}

void RecommendUI::onDestroy() {
  if (recommendUIScript.get() == this) recommendUIScript.reset();
}

void RecommendUI::Show(bool bShow) {
  if (bShow) {
    // Kept for "Back", which uses it to decide which screen to reopen.
    preState = GameR::gameState;
    GameR::gameState = GameState::RECOMMANDUI;
    UpdateRecommand(true);
    uiHelpers::setActive(recommendUIObj, true);
    return;
  }
  // The gun pictures are switched off one by one, since each holder keeps a separate child per gun
  // and the next opening may show different ones. The game state is not restored here; the caller
  // decides where to go.
  ShowGun(recommandWp, curTjWp, false);
  if (PlayerR* p = uiHelpers::player()) {
    ShowGun(mainWp, p->curSelectedMainGun, false);
    ShowGun(subWp, p->curSelectedSubGun, false);
  }
  uiHelpers::setActive(recommendUIObj, false);
}

void RecommendUI::ShowGun(const engine::Ref<engine::GameObject>& holder, int gun, bool bShow) {
  engine::GameObject* h = holder.get();
  // Pictures are found by gun name, so a holder without a child of that name simply shows nothing.
  if (engine::GameObject* picture = h ? h->findChild(gunsName(gun)) : nullptr)
    picture->setActive(bShow);
}

int RecommendUI::ShowRandowGun() {
  return WpRecommend::ShowRandowGun();
}

void RecommendUI::showOwned(int gun, const engine::Ref<engine::GameObject>& holder,
                            const engine::Ref<engine::Label>& name, int& shownBefore,
                            const char* none) {
  engine::GameObject* screen = recommendUIObj.get();
  engine::GameObject* noneMark = screen ? screen->findChild(none) : nullptr;
  WeaponR* w = weapon(gun);
  if (w && w->Active()) {
    // shownBefore refers to the caller's member. The old picture is hidden before the new one is
    // shown, so the order also works when both are the same gun.
    if (shownBefore != kNull) ShowGun(holder, shownBefore, false);
    shownBefore = gun;
    uiHelpers::setActiveOf(name, true);
    uiHelpers::setText(name, gunsName(gun));
    ShowGun(holder, gun, true);
    if (noneMark) noneMark->setActive(false);
  } else {
    // A gun that is missing or not owned shows the "none" mark in place of its name.
    uiHelpers::setActiveOf(name, false);
    if (noneMark) noneMark->setActive(true);
  }
}

void RecommendUI::UpdateRecommand(bool bRandow) {
  // True draws a new random gun; false redraws the current offer, for example after one more
  // advertisement was counted.
  int g = bRandow ? ShowRandowGun() : curTjWp;
  if (PlayerR* p = uiHelpers::player()) {
    showOwned(p->curSelectedSubGun, subWp, subWpName, preSubGun, "Wp2/none");
    showOwned(p->curSelectedMainGun, mainWp, mainWpName, preMainGun, "Wp1/none");
  }
  WeaponR* w = weapon(g);
  if (g == -1 || !w) {
    uiHelpers::setActive(recommand, false);
    return;
  }
  uiHelpers::setActive(recommand, true);
  // The old offer is saved before it is overwritten, so that its picture can be hidden below. On a
  // redraw both are the same gun, which is why hiding comes before showing.
  preTjGun = curTjWp;
  curTjWp = g;
  uiHelpers::setText(watchVideo, StringZn::Format(StringZn::WatchVideo, w->watchAds) + " " +
                                     StringZn::UnlockGun);
  uiHelpers::setText(watchedVideo, StringZn::Format(StringZn::WatchedVideo, w->watchedAds));
  uiHelpers::setText(price, StringZn::Format(StringZn::Coins, w->priceCoins));
  if (preTjGun != kNull) ShowGun(recommandWp, preTjGun, false);
  ShowGun(recommandWp, g, true);
  uiHelpers::setText(recommandWpName, gunsName(g));
  uiHelpers::setText(force,
                     w->bSniper ? std::string("Max") : engine::text::formatFloat(w->attackPower()));
  uiHelpers::setText(frate, engine::text::formatFloat(w->FRATES));
  uiHelpers::setText(reload, engine::text::formatFloat(w->RELOAD));
  uiHelpers::setText(capacity, engine::text::formatInt(w->bulletsPerClip));
}

engine::Routine RecommendUI::loadMap() {
  int map = GameR::mapManager ? GameR::mapManager->curMapIndex1 : 1;
  GameR::async = engine::World::get().loadSceneAsync("map" + engine::text::formatInt(map));
  // A local copy keeps the wait on this load even if GameR::async is assigned again meanwhile.
  auto op = GameR::async;
  if (op) co_await engine::wait::until(op);
}

void RecommendUI::ResponseRecommendUIBtn(const std::string& btnStr) {
  WeaponR* w = weapon(curTjWp);
  if (btnStr == "Play") {
    uiHelpers::setActive(loading, true);
    engine::start(*this, "LoadMap", loadMap());
  } else if (btnStr == "Buy") {
    if (!w || w->price == 0) return;
    // Nothing is unlocked unless the purchase reports a positive result.
    if (Shop::Buy(1, w->priceCoins, true) <= 0) return;
    w->setActive(true, false);
    GetMsg::OpenGun(curTjWp);
    // During a map the HUD switches the weapon in hand; in the menu the gun is only equipped for
    // the next game.
    if (inMapScene()) {
      if (PlayUI* hud = PlayUI::playUIScript.get()) hud->SwitchWp(curTjWp);
    } else {
      GameR::weaponManager->EquipeGun(curTjWp);
    }
    UpdateRecommand(true);
  } else if (btnStr == "Watch") {
    AdsManager::ShowRewardAds(7, gunsName(curTjWp));
  } else if (btnStr == "Back") {
    Show(false);
    // The level list is reopened if the offer was opened from it; otherwise the store returns on
    // the tab whose state was saved.
    if (preState == GameState::LEVEL) {
      if (LevelS* levels = LevelS::levelScript.get()) levels->ShowLevelS(true);
    } else if (Store* store = Store::storeScript.get()) {
      store->ShowStore(true, preState);
    }
  } else if (Store* store = Store::storeScript.get()) {
    // The store answers true only when it switched to one of its tabs, so other store buttons
    // leave this screen open.
    if (store->StoreBtnResponse()) Show(false);
  }
}

void RecommendUI::Reward() {
  WeaponR* w = weapon(curTjWp);
  if (!w) return;
  w->set_WatchedAds(w->watchedAds + 1);
  // With 3 advertisements required, reaching 2 only refreshes the counter on the same gun, and
  // reaching 3 goes on to unlock it.
  if (w->watchedAds < w->watchAds) {
    UpdateRecommand(false);
    return;
  }
  w->setActive(true, false);
  GetMsg::OpenGun(curTjWp);
  if (inMapScene()) {
    if (PlayUI* hud = PlayUI::playUIScript.get()) {
      hud->SwitchWp(curTjWp);
      hud->SetRecoWp();
    }
  } else {
    GameR::weaponManager->EquipeGun(curTjWp);
    if (PlayerR* p = uiHelpers::player()) p->setCurSelectedGun(curTjWp);
  }
  // The offered gun is now owned, so another one is drawn.
  UpdateRecommand(true);
}
