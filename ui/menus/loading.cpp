/*
 * Covers the menu scene with a splash and then gives way to the main menu. ShowLoading(true) saves
 * the state and starts a timer; the timer and the start advertisement's callback both lead to
 * HideLoading(), which acts for whichever comes first.
 */
#include "ui/menus/loading.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/guns.h"
#include "services/ads.h"
#include "services/ads_manager.h"
#include "ui/menus/menu.h"
#include "ui/menus/wp_recommend.h"

engine::Ref<Loading> Loading::loadScript;

namespace {

void showMenu() {
  if (Farrowind::Menu* menu = Farrowind::Menu::menuScript.get()) menu->ShowMenu(true);
}

} // namespace

void Loading::resetStatics() {
  loadScript.reset();
}

void Loading::describe(engine::ClassBuilder<Loading>& c) {
  c.field("loadObj", &Loading::loadObj)
      .method("ShowLoading", &Loading::ShowLoading)
      .method("HideLoading", &Loading::HideLoading)
      .method("ShowStartAd", &Loading::ShowStartAd)
      .method("HideLoadingDeleay", &Loading::HideLoadingDeleay)
      .method("HideLDeleay", &Loading::HideLDeleay)
      .method("ShowWpRecoDelay", &Loading::ShowWpRecoDelay);
}

void Loading::awake() {
  // Set in awake() and not in start(), because Menu::start() reads it to choose the first screen.
  loadScript = this;
}

void Loading::onDestroy() {
  if (loadScript.get() == this) loadScript.reset();
}

void Loading::ShowLoading(bool bShow) {
  engine::GameObject* panel = loadObj.get();
  if (bShow) {
    preState = GameR::gameState;
    GameR::gameState = GameState::LOADING;
    if (panel) panel->setActive(true);
    // Called by its text, which matches the name bound in describe(); rename both together.
    engine::World::get().invoke(*this, "HideLoading", kSplashSeconds);
  } else {
    GameR::gameState = preState;
    if (panel) panel->setActive(false);
  }
}

void Loading::HideLoading() {
  // The start interstitial and the timed end both come here; the later one finds the splash
  // gone.
  if (GameR::gameState != GameState::LOADING) return;
  // Puts back the saved state first; showMenu() then sets MENU. In the other order the saved state
  // would overwrite MENU.
  ShowLoading(false);
  showMenu();
}

void Loading::ShowStartAd() {
  GameR::bShowedFirstAd = true;
  // The callback can come after the scene is gone, so it holds a reference it can test and not a
  // bare pointer.
  engine::Ref<Loading> self(this);
  AdsManager::ShowFullAdsNoAdZn([self] {
    if (Loading* splash = self.get()) splash->HideLoading();
  });
}

void Loading::HideLoadingDeleay() {
  auto& world = engine::World::get();
  // Drops the pending timed end, which could otherwise close the splash before the half second
  // below is over.
  world.cancelInvoke(*this, "HideLoading");
  world.invoke(*this, "HideLDeleay", 0.5);
}

void Loading::HideLDeleay() {
  Ads::LoadingAdsShowed = true;
  // Unlike HideLoading(), this does not test for LOADING first, so it restores preState whatever
  // the state is.
  ShowLoading(false);
  showMenu();
}

void Loading::ShowWpRecoDelay() {
  if (GameR::gameManager && GameR::gameManager->bStartedGame)
    WpRecommend::Open(static_cast<int>(GUNS::NULL_));
}
