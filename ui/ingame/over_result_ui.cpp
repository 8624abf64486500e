/*
 * Shows the outcome banner and leads on to the next screen. Show sets the state and text and
 * starts a timer; the timer asks for a full-screen ad, whose continuation reaches ShowCtnBtn2,
 * which closes the banner and opens the result panel or the revive offer. The button takes the
 * same last step directly, so the state check there keeps a late continuation from opening a
 * screen twice.
 */
#include "ui/ingame/over_result_ui.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "services/ads_manager.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/over_ui.h"

engine::Ref<OverResultUI> OverResultUI::overResultUIScript;

namespace {

bool won() {
  // Without a game manager the mission counts as lost.
  return GameR::gameManager && GameR::gameManager->bWin;
}

} // namespace

void OverResultUI::resetStatics() {
  overResultUIScript.reset();
}

void OverResultUI::route() {
  BtnClick::setScreenHandler(GameState::OVERRESULT, [] {
    if (OverResultUI* banner = overResultUIScript.get()) banner->ResponseBtn(BtnClick::btnname);
  });
}

void OverResultUI::describe(engine::ClassBuilder<OverResultUI>& c) {
  c.field("overResultUIObj", &OverResultUI::overResultUIObj)
      .field("result", &OverResultUI::result)
      .field("ctnBtn", &OverResultUI::ctnBtn)
      .method("ShowCtnBtn", &OverResultUI::ShowCtnBtn)
      .method("ShowCtnBtn2", &OverResultUI::ShowCtnBtn2)
      .method("ResponseBtn", &OverResultUI::ResponseBtn);
}

void OverResultUI::start() {
  overResultUIScript = this;
  if (engine::GameObject* button = ctnBtn.get()) button->setActive(false);
}

void OverResultUI::onDestroy() {
  if (overResultUIScript.get() == this) overResultUIScript.reset();
}

void OverResultUI::Show(bool bShow, bool /*win*/, int reason) {
  if (engine::GameObject* banner = overResultUIObj.get()) banner->setActive(bShow);
  if (!bShow) return;
  // Set only when showing; hiding leaves the state to the screen that follows.
  GameR::gameState = GameState::OVERRESULT;
  if (engine::Label* label = result.get()) {
    if (won()) {
      label->setText("YOU WIN!");
      label->setColor({1, 1, 1, 1});
    } else {
      label->setText(reason == 1 ? "TIME UP" : "YOU FAIL");
      label->setColor({1, 0, 0, 1});
    }
  }
  // Called by name, so the string must match the method registered in describe().
  engine::World::get().invoke(*this, "ShowCtnBtn", kBannerSeconds);
}

void OverResultUI::ShowCtnBtn() {
  // The ad may outlast this object, so the callback holds a checked reference instead of a bare
  // pointer.
  engine::Ref<OverResultUI> self(this);
  AdsManager::ShowFullAds(
      [self] {
        if (OverResultUI* banner = self.get()) banner->ShowCtnBtn2();
      },
      false);
}

void OverResultUI::ShowCtnBtn2() {
  // The continuation of an interstitial may come after the banner was dismissed by "CtnBtn".
  if (GameR::gameState != GameState::OVERRESULT) return;
  // Hidden before the panel lookup, so the banner goes away even in a scene without a result
  // panel.
  Show(false, false, 0);
  OverUI* over = OverUI::overUIScript.get();
  if (!over) {
    engine::log::warning("OverResultUI: no result panel in this scene");
    return;
  }
  if (won())
    over->ShowOverWait();
  else
    over->ShowContinue();
}

void OverResultUI::ResponseBtn(const std::string& name) {
  if (name == "CtnBtn") ShowCtnBtn2();
}
