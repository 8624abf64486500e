/*
 * Runs the main menu and picks the first screen of the menu scene. start() uses the static
 * bStarted, which outlives the component, to tell a first visit from a later one. After that,
 * clicks reach MenuBtnResponse() by button name and lead to the store, the game services or an
 * advertisement. Showing the menu is also how the state gets back to MENU, so the splash ends
 * through ShowMenu(true).
 */
#include "ui/menus/menu.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/state/game_r.h"
#include "game/state/guns.h"
#include "sdk/core/sdk_tools.h"
#include "sdk/selfads/self_ads_mgr.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"
#include "ui/ingame/btn_click.h"
#include "ui/menus/defense_ui.h"
#include "ui/menus/exit.h"
#include "ui/menus/loading.h"
#include "ui/menus/store.h"
#include "ui/menus/wp_recommend.h"

namespace Farrowind {

engine::Ref<Menu> Menu::menuScript;
bool Menu::bStarted{};

namespace {

// The tab is named by a game state. Without a store in the scene this only logs, and the menu
// stays as the caller left it, which for the callers here means hidden.
void openStore(GameState tab) {
  if (Store* store = Store::storeScript.get())
    store->ShowStore(true, tab);
  else
    engine::log::warning("Menu: the scene has no store");
}

} // namespace

void Menu::resetStatics() {
  menuScript.reset();
  // Makes the next start() count as a first visit again.
  bStarted = false;
}

void Menu::route() {
  BtnClick::setScreenHandler(GameState::MENU, [] {
    if (Menu* menu = Menu::menuScript.get()) menu->MenuBtnResponse();
  });
}

void Menu::describe(engine::ClassBuilder<Menu>& c) {
  // After the store's start-up and the splash's creation: a later visit opens the store's tab
  // from here, and the first one the splash.
  c.order(100)
      .field("menuObj", &Menu::menuObj)
      .method("ShowMenu", &Menu::ShowMenu)
      .method("MenuBtnResponse", &Menu::MenuBtnResponse)
      .method("ShowPopDelay", &Menu::ShowPopDelay)
      .method("ShowWpReco", &Menu::ShowWpReco)
      .method("ShowMoreGames", &Menu::ShowMoreGames)
      .method("DelayOpenExitDialog", &Menu::DelayOpenExitDialog)
      .method("DelayOpenExitDialog2", &Menu::DelayOpenExitDialog2);
}

void Menu::start() {
  route();
  menuScript = this;
  // Shown for its effect on the state: MENU is set here and stays when the panel is hidden two
  // lines below, so the splash saves MENU as the state to return to.
  ShowMenu(true);
  bool startedBefore = bStarted;
  ShowMenu(false);
  if (startedBefore) {
    openStore(GameState::WEAPON);
  } else if (Loading* splash = Loading::loadScript.get()) {
    splash->ShowLoading(true);
  } else {
    engine::log::warning("Menu: the scene has no start splash");
    // Without a splash nothing else would bring the menu back, as the panel was hidden above.
    ShowMenu(true);
  }
  // Set on all paths, after the old value has been used to choose the screen.
  bStarted = true;
}

void Menu::onDestroy() {
  if (menuScript.get() == this) menuScript.reset();
}

void Menu::ShowMenu(bool bShow) {
  if (bShow) GameR::gameState = GameState::MENU;
  if (engine::GameObject* panel = menuObj.get()) panel->setActive(bShow);
}

void Menu::ShowStore() {
  // Hiding does not change the state; it stays MENU until the store is opened.
  ShowMenu(false);
  openStore(GameState::MAP);
}

void Menu::MenuBtnResponse() {
  // Names not listed below are ignored.
  const std::string& name = BtnClick::btnname;
  if (name == "Play") {
    ShowStore();
  } else if (name == "Set") {
    ShowMenu(false);
    openStore(GameState::SET);
  } else if (name == "Rate") {
    GameManager::RateGame();
  } else if (name == "Share") {
    GameManager::ShareOther();
  } else if (name == "Private") {
    GameManager::OpenPrivateURL();
  } else if (name == "More") {
    ZnSDK::Tools::SdkTools::MoreGame();
  } else if (name == "Game1") {
    GameManager::OpenDownload(kSiblingGame);
  } else if (name == "Exit") {
    // The more-games panel is the way out of the game: its exit button quits.
    if (auto* selfAds = ZnSDK::SelfAds::SelfAdsMgr::Instance())
      selfAds->ShowMoreSelfAd(true, std::nullopt, 10.0f);
  } else if (name == "GetFreeCoins") {
    AdsManager::ShowRewardAds(-1, "Default");
  }
}

void Menu::ShowPopDelay() {
  // With result 1 the defense dialog is the one choice: if it is missing, nothing opens, and the
  // weapon recommendation is not used in its place.
  if (DefenseUI::result == 1) {
    if (DefenseUI* dialog = DefenseUI::defenseUIScript.get()) dialog->Show(true);
  } else {
    WpRecommend::Open(static_cast<int>(GUNS::NULL_));
  }
}

void Menu::ShowWpReco() {
  WpRecommend::Open(static_cast<int>(GUNS::NULL_));
}

void Menu::ShowMoreGames() {
  if (Exit* dialog = Exit::exitScript.get()) dialog->ShowExit(true, false);
}

void Menu::DelayOpenExitDialog() {
  // The callback may run after this menu is destroyed; the reference then gives null and no exit
  // dialog opens.
  engine::Ref<Menu> self(this);
  AdsManager::ShowFullAds(
      [self] {
        if (Menu* menu = self.get()) menu->DelayOpenExitDialog2();
      },
      false);
}

// Runs from the advertisement's callback, and is bound in describe() as well, so it can also be
// called by name without an advertisement.
void Menu::DelayOpenExitDialog2() {
  if (Exit* dialog = Exit::exitScript.get()) dialog->ShowExit(true, true);
}

} // namespace Farrowind
