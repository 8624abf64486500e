#include "ui/ingame/grenade_ui.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/tween.h"
#include "game/state/audio_manager.h"
#include "game/state/game_r.h"
#include "services/ads_manager.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/play_ui.h"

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
    ts = panel->get<engine::Tween>();
    panel->setActive(false);
  }
}

void GrenadeUI::onDestroy() {
  if (grenadeUIScript.get() == this) grenadeUIScript.reset();
}

void GrenadeUI::Show(bool show) {
  AudioManager* audio = AudioManager::Instance.get();
  if (show) {
    if (audio) audio->PlayWeapons();
    if (engine::Tween* tween = ts.get()) {
      tween->resetToBeginning();
      tween->playForward();
    }
    GameR::gameState = GameState::GRENADESHOP;
  } else if (audio) {
    audio->StopWeapons();
  }
  if (engine::GameObject* panel = panelObj.get()) panel->setActive(show);
}

void GrenadeUI::GrenadeBtnResponse() {
  const std::string& name = BtnClick::btnname;
  engine::log::info("GrenadeBtnResponse:" + name);
  if (name == "Close") {
    Show(false);
    if (PlayUI* hud = PlayUI::playUIScript.get())
      hud->ShowPlay(true);
    else
      GameR::gameState = GameState::GAMEPLAY;
  } else if (name == "Watch") {
    // The offer stays open: the reward hand-out adds the items and shows them received.
    AdsManager::ShowRewardAds(4, "Grenade");
  }
}
