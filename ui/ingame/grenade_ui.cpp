/*
 * Binds the shared consumable offer to grenades: it supplies the panel, its tween, the GRENADESHOP
 * state and reward code 4, and leaves the showing and the answers to the shared functions. Clicks
 * arrive through the router's row for that state.
 */
#include "ui/ingame/grenade_ui.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/tween.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/consumable_offer.h"

engine::Ref<GrenadeUI> GrenadeUI::grenadeUIScript;

void GrenadeUI::resetStatics() {
  grenadeUIScript.reset();
}

void GrenadeUI::route() {
  BtnClick::setScreenHandler(GameState::GRENADESHOP, [] {
    if (GrenadeUI* offer = grenadeUIScript.get()) offer->GrenadeBtnResponse();
  });
}

void GrenadeUI::describe(engine::ClassBuilder<GrenadeUI>& c) {
  c.field("panelObj", &GrenadeUI::panelObj)
      .method("Show", &GrenadeUI::Show)
      .method("GrenadeBtnResponse", &GrenadeUI::GrenadeBtnResponse);
}

void GrenadeUI::start() {
  grenadeUIScript = this;
  if (engine::GameObject* panel = panelObj.get()) {
    // Fetched while the panel is at hand; with no panel the tween stays empty and Show skips it.
    ts = panel->get<engine::Tween>();
    panel->setActive(false);
  }
}

void GrenadeUI::onDestroy() {
  if (grenadeUIScript.get() == this) grenadeUIScript.reset();
}

void GrenadeUI::Show(bool show) {
  consumable_offer::show(panelObj.get(), ts.get(), show, GameState::GRENADESHOP);
}

void GrenadeUI::GrenadeBtnResponse() {
  const std::string& name = BtnClick::btnname;
  engine::log::info("GrenadeBtnResponse:" + name);
  // The closure is called before answer returns, so capturing this does not outlive the offer.
  consumable_offer::answer(
      name, [this] { Show(false); }, 4, "Grenade");
}
