#include "ui/ingame/medical_ui.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/tween.h"
#include "game/state/audio_manager.h"
#include "game/state/game_r.h"
#include "services/ads_manager.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/play_ui.h"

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
    ts = panel->get<engine::Tween>();
    panel->setActive(false);
  }
}

void MedicalUI::onDestroy() {
  if (medicalUIScript.get() == this) medicalUIScript.reset();
}

void MedicalUI::Show(bool show) {
  AudioManager* audio = AudioManager::Instance.get();
  if (show) {
    if (audio) audio->PlayWeapons();
    if (engine::Tween* tween = ts.get()) {
      tween->resetToBeginning();
      tween->playForward();
    }
    GameR::gameState = GameState::MEDICALSHOP;
  } else if (audio) {
    audio->StopWeapons();
  }
  if (engine::GameObject* panel = panelObj.get()) panel->setActive(show);
}

void MedicalUI::MedicalBtnResponse() {
  const std::string& name = BtnClick::btnname;
  if (name == "Close") {
    Show(false);
    if (PlayUI* hud = PlayUI::playUIScript.get())
      hud->ShowPlay(true);
    else
      GameR::gameState = GameState::GAMEPLAY;
  } else if (name == "Watch") {
    // The offer stays open: the reward hand-out adds the items and shows them received.
    AdsManager::ShowRewardAds(5, "Medical");
  }
}
