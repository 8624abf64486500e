/*
 * Shows the main menu and acts on its buttons by object name. awake() publishes the static, opens
 * the panel and sets bStarted. The shop, play and settings buttons lead to a tab of the store and
 * hide the menu's panel; the store's "ExitBtn" comes back through ShowMenu().
 */
#include "ui/menus/older/menu_fps1.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/state/game_r.h"
#include "services/game_manager.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/older/older_click.h"
#include "ui/menus/older/store_fps1.h"

engine::Ref<MenuFps1> MenuFps1::menuScript;
bool MenuFps1::bStarted{};

void MenuFps1::resetStatics() {
  menuScript.reset();
  bStarted = false;
}

void MenuFps1::describe(engine::ClassBuilder<MenuFps1>& c) {
  c.field("menuFps1", &MenuFps1::menuFps1)
      .method("ShowMenu", &MenuFps1::ShowMenu)
      .method("OnClick", &MenuFps1::OnClick);
}

void MenuFps1::awake() {
  // Done when the component awakes, not in ShowMenu(), so coming back from the store does not
  // refill the blood.
  if (PlayerR* p = uiHelpers::player()) p->blood = 100;
  menuScript = this;
  ShowMenu();
  bStarted = true;
}

void MenuFps1::onDestroy() {
  if (menuScript.get() == this) menuScript.reset();
}

void MenuFps1::ShowMenu() {
  GameR::gameState = GameState::MENU;
  uiHelpers::setActive(menuFps1, true);
}

void MenuFps1::OnClick() {
  onClickNamed(olderClick::clickedName());
}

void MenuFps1::onClickNamed(const std::string& name) {
  engine::log::info("MenuFps1: " + name);
  StoreFps1* store = StoreFps1::storeScript.get();
  // Set by the buttons that lead into the store; sharing, rating and exiting leave the menu's
  // panel up.
  bool hide = false;
  if (name == "ShopBtn") {
    if (store) store->ShowShop();
    hide = true;
  } else if (name == "PlayBtn") {
    if (store) store->ShowLevel(false);
    hide = true;
  } else if (name == "SettingBtn") {
    if (store) store->ShowSetting();
    hide = true;
  } else if (name == "ShareBtn") {
    GameManager::ShareOther();
  } else if (name == "RateBtn") {
    GameManager::RateGame();
  } else if (name == "ExitBtn") {
    // The callback is empty: the menu has changed neither the state nor its panel, so there is
    // nothing to put back.
    GameManager::ExitGame([] {});
  }
  if (hide) uiHelpers::setActive(menuFps1, false);
  olderClick::clickSound();
}
