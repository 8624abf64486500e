/*
 * Shows the medical offer and answers its buttons. Clicks arrive through the router under
 * GameState::MEDICALSHOP, and both showing and answering are delegated to the shared
 * consumable_offer functions.
 */
#include "ui/ingame/medical_ui.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/tween.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/consumable_offer.h"

engine::Ref<MedicalUI> MedicalUI::medicalUIScript;

void MedicalUI::resetStatics() {
  medicalUIScript.reset();
}

void MedicalUI::route() {
  BtnClick::setScreenHandler(GameState::MEDICALSHOP, [] {
    if (MedicalUI* offer = medicalUIScript.get()) offer->MedicalBtnResponse();
  });
}

void MedicalUI::describe(engine::ClassBuilder<MedicalUI>& c) {
  c.field("panelObj", &MedicalUI::panelObj)
      .method("Show", &MedicalUI::Show)
      .method("MedicalBtnResponse", &MedicalUI::MedicalBtnResponse);
}

void MedicalUI::start() {
  medicalUIScript = this;
  if (engine::GameObject* panel = panelObj.get()) {
    // The tween is fetched while the panel is at hand, because Show passes both on together.
    ts = panel->get<engine::Tween>();
    panel->setActive(false);
  }
}

void MedicalUI::onDestroy() {
  if (medicalUIScript.get() == this) medicalUIScript.reset();
}

void MedicalUI::Show(bool show) {
  consumable_offer::show(panelObj.get(), ts.get(), show, GameState::MEDICALSHOP);
}

void MedicalUI::MedicalBtnResponse() {
  const std::string& name = BtnClick::btnname;
  // The callback closes the offer through Show, so hiding takes the same path as opening.
  consumable_offer::answer(
      name, [this] { Show(false); }, 5, "Medical");
}
