/*
 * Shows one dialog in two forms, leaving the game or offering other games, and acts on its
 * buttons. ShowExit() saves the global game state and switches to EXIT, which routes clicks to
 * ResponseExitBtn() through the static set in start(); closing gives the saved state back.
 */
#include "ui/menus/exit.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/tween_kinds.h"
#include "game/state/game_r.h"
#include "services/game_manager.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/menu.h"

engine::Ref<Exit> Exit::exitScript;

namespace {

using uiHelpers::setActive;

} // namespace

void Exit::resetStatics() {
  exitScript.reset();
}

void Exit::route() {
  BtnClick::setScreenHandler(GameState::EXIT, [] {
    if (Exit* dialog = Exit::exitScript.get()) dialog->ResponseExitBtn(BtnClick::btnname);
  });
}

void Exit::describe(engine::ClassBuilder<Exit>& c) {
  c.field("exitObj", &Exit::exitObj)
      .field("exitObj2", &Exit::exitObj2)
      .field("exitLabel", &Exit::exitLabel)
      .field("rate", &Exit::rate)
      .field("exit", &Exit::exit)
      .field("ts", &Exit::ts)
      .method("ShowExitLabel", &Exit::ShowExitLabel)
      .method("ResponseExitBtn", &Exit::ResponseExitBtn);
}

void Exit::start() {
  route();
  setActive(exitObj, false);
  exitScript = this;
}

void Exit::onDestroy() {
  // Leaves the static alone when another instance has taken it over.
  if (exitScript.get() == this) exitScript.reset();
}

void Exit::ShowExit(bool bShow, bool bExit) {
  if (bShow) {
    // Without this check a second showing would save EXIT as the earlier state, and closing would
    // then stay in EXIT.
    if (GameR::gameState == GameState::EXIT) return;
    if (engine::TweenScale* tween = ts.get()) {
      tween->resetToBeginning();
      tween->playForward();
    }
    preState = GameR::gameState;
    GameR::gameState = GameState::EXIT;
    setActive(exitObj, true);
    setActive(exitObj2, true);
    // ShowExitLabel() may have left the label on and exitObj2 off, so each opening sets both
    // again.
    setActive(exitLabel, false);
    setActive(rate, bExit);
    setActive(exit, bExit);
  } else {
    GameR::gameState = preState;
    setActive(exitObj, false);
  }
}

// Shows exitLabel in place of exitObj2 and leaves the game state untouched.
void Exit::ShowExitLabel() {
  setActive(exitObj, true);
  setActive(exitObj2, false);
  setActive(exitLabel, true);
}

void Exit::ResponseExitBtn(const std::string& btnStr) {
  if (btnStr == "Close" || btnStr == "Rate") {
    // "Rate" only closes: the rating page is the main menu's own button.
    ShowExit(false, true);
  } else if (btnStr == "Exit") {
    engine::World::get().quit();
  } else if (btnStr == "Game1") {
    GameManager::OpenDownload(Farrowind::Menu::kSiblingGame);
  } else if (btnStr == "Game2") {
    GameManager::OpenDownload("com.hollurin.hx");
  }
}
