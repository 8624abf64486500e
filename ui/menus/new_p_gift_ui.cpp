/*
 * Swaps GameR::gameState to NEWPGIFT while one panel is up. start() publishes the static and hides
 * the panel; opening keeps the current state in preState, and closing writes it back.
 */
#include "ui/menus/new_p_gift_ui.h"

#include "engine/scene/game_object.h"
#include "engine/widgets/tween.h"
#include "game/state/game_r.h"
#include "ui/ingame/ui_helpers.h"

engine::Ref<NewPGiftUI> NewPGiftUI::newpGiftUIScript;

void NewPGiftUI::resetStatics() {
  newpGiftUIScript.reset();
}

void NewPGiftUI::describe(engine::ClassBuilder<NewPGiftUI>& c) {
  c.field("newpGiftUIObj", &NewPGiftUI::newpGiftUIObj)
      .method("ShowNewPGiftUI", &NewPGiftUI::ShowNewPGiftUI);
}

void NewPGiftUI::start() {
  newpGiftUIScript = this;
  if (engine::GameObject* panel = newpGiftUIObj.get()) {
    ts = panel->get<engine::Tween>();
    panel->setActive(false);
  }
}

void NewPGiftUI::onDestroy() {
  // Another instance may have taken the static by now; its reference must survive this one's end.
  if (newpGiftUIScript.get() == this) newpGiftUIScript.reset();
}

void NewPGiftUI::ShowNewPGiftUI(bool bShow) {
  if (!bShow) {
    GameR::gameState = preState;
    uiHelpers::setActive(newpGiftUIObj, false);
    return;
  }
  PlayerR* p = uiHelpers::player();
  if (p && p->bGift1) return;
  preState = GameR::gameState;
  GameR::gameState = GameState::NEWPGIFT;
  uiHelpers::setActive(newpGiftUIObj, true);
  // Rewound first, so the tween runs from its beginning on a repeated opening too.
  if (engine::Tween* tween = ts.get()) {
    tween->resetToBeginning();
    tween->playForward();
  }
}
