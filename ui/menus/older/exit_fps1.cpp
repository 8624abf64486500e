/*
 * Shows a dialog under state EXIT and acts on the clicked button's object name. ShowExit() keeps
 * the state that "Close" writes back; "Rate" leaves the dialog and the state as they are.
 */
#include "ui/menus/older/exit_fps1.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "game/state/game_r.h"
#include "services/game_manager.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/older/older_click.h"

engine::Ref<ExitFps1> ExitFps1::exitScript;

void ExitFps1::resetStatics() {
  exitScript.reset();
}

void ExitFps1::describe(engine::ClassBuilder<ExitFps1>& c) {
  c.field("exitFps1", &ExitFps1::exitFps1)
      .method("ShowExit", &ExitFps1::ShowExit)
      .method("OnClick", &ExitFps1::OnClick);
}

void ExitFps1::awake() {
  exitScript = this;
}

void ExitFps1::onDestroy() {
  if (exitScript.get() == this) exitScript.reset();
}

void ExitFps1::ShowExit() {
  preState = GameR::gameState;
  GameR::gameState = GameState::EXIT;
  uiHelpers::setActive(exitFps1, true);
}

// Outside a click the name is empty; it matches no button, but is still logged and still plays the
// sound.
void ExitFps1::OnClick() {
  onClickNamed(olderClick::clickedName());
}

void ExitFps1::onClickNamed(const std::string& name) {
  engine::log::info("ExitFps1: " + name);
  if (name == "Exit") {
    engine::Application::quit();
  } else if (name == "Rate") {
    GameManager::RateGame();
  } else if (name == "Close") {
    uiHelpers::setActive(exitFps1, false);
    GameR::gameState = preState;
  }
  // Shared by the three buttons and by names that match none of them.
  olderClick::clickSound();
}
