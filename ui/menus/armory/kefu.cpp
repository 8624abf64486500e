/*
 * Opens and closes one dialog and holds the game state at KEFU meanwhile: ShowKeFu keeps the
 * previous state in preState, and the "OK" button puts it back.
 */
#include "ui/menus/armory/kefu.h"

#include "game/state/game_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/ui_helpers.h"

engine::Ref<KeFu> KeFu::keFuScript;

void KeFu::resetStatics() {
  keFuScript.reset();
}

void KeFu::describe(engine::ClassBuilder<KeFu>& c) {
  c.field("keFuObj", &KeFu::keFuObj).method("KeFuBtnResponse", &KeFu::KeFuBtnResponse);
}

void KeFu::awake() {
  keFuScript = this;
  uiHelpers::setActive(keFuObj, false);
}

void KeFu::onDestroy() {
  if (keFuScript.get() == this) keFuScript.reset();
}

void KeFu::ShowKeFu() {
  // Has to come before the state is overwritten, or "OK" would restore KEFU.
  preState = GameR::gameState;
  GameR::gameState = GameState::KEFU;
  uiHelpers::setActive(keFuObj, true);
}

void KeFu::KeFuBtnResponse() {
  if (BtnClick::btnname != "OK") return;
  GameR::gameState = preState;
  uiHelpers::setActive(keFuObj, false);
}
