/*
 * Runs a two-card promotion screen whose exit button ends the app after a delay. awake() wires the
 * buttons to BtnClick() and finds the cards; ShowMoreSelfAd() with a chooser then activates the
 * panel and its parent, fills the cards and starts the icon. Hide() deactivates both again and
 * also calls off a quit still waiting in m_Quit.
 */
#include "sdk/selfads/more_self_ads_panel.h"

#include "engine/audio/audio_listener.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_image.h"
#include "sdk/selfads/panel_parts.h"

namespace ZnSDK::SelfAds {

void MoreSelfAdsPanel::describe(engine::ClassBuilder<MoreSelfAdsPanel>& c) {
  c.method("Hide", &MoreSelfAdsPanel::Hide);
}

void MoreSelfAdsPanel::awake() {
  // The listeners hold an engine::Ref and test it on each click, so a click after the panel is
  // gone does nothing.
  engine::Ref<MoreSelfAdsPanel> self(this);
  PanelParts::wireButtons(*gameObject(), [self](const std::string& name) {
    if (auto* panel = self.get()) panel->BtnClick(name);
  });
  findCards("MoreSelfAdsPanel");
  m_BtnExit = gameObject()->findChild(BtnExitPath);
}

void MoreSelfAdsPanel::ShowMoreSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd,
                                      float refreshTime, bool isShowExitBrn) {
  m_ActionAdState = std::move(actionAdState);
  waitForSecondsRealtime = refreshTime;
  Show();
  // Two separate draws, so both cards can show the same game; without a chooser both are null.
  SelfAdRef first = getSelfAd ? getSelfAd() : nullptr;
  SelfAdRef second = getSelfAd ? getSelfAd() : nullptr;
  ShowMoreSelfAd(first, second);
  ShowSelfAd(getSelfAd);
  if (auto* exit = m_BtnExit.get()) exit->setActive(isShowExitBrn);
}

void MoreSelfAdsPanel::ShowMoreSelfAd(const SelfAdRef& selfAd1, const SelfAdRef& selfAd2) {
  showCards(selfAd1, selfAd2);
}

void MoreSelfAdsPanel::Show() {
  if (engine::GameObject* parent = gameObject()->parent()) parent->setActive(true);
  gameObject()->setActive(true);
}

void MoreSelfAdsPanel::Hide() {
  // Read first: stopAll() and the reset of m_Quit below end the pending quit, after which
  // IsQuitting() could no longer tell.
  bool cancelledQuit = IsQuitting();
  // Stops the icon refresh and a pending quit alike.
  engine::stopAll(*this);
  m_Quit = engine::Seq();
  if (cancelledQuit) {
    // The exit button silenced the game; a cancelled quit gives the sound back.
    if (engine::Camera* camera = engine::Camera::main())
      if (auto* listener = camera->gameObject()->get<engine::AudioListener>())
        listener->setEnabled(true);
  }
  gameObject()->setActive(false);
  if (engine::GameObject* parent = gameObject()->parent()) parent->setActive(false);
}

void MoreSelfAdsPanel::BtnClick(const std::string& btnName) {
  if (clickCard(btnName)) return;
  if (btnName == BtnClose) {
    Hide();
  } else if (btnName == BtnExit) {
    if (engine::Camera* camera = engine::Camera::main())
      if (auto* listener = camera->gameObject()->get<engine::AudioListener>())
        listener->setEnabled(false);
    m_Quit = engine::start(*this, QuitDelay());
  }
}

engine::Routine MoreSelfAdsPanel::QuitDelay() {
  co_await engine::wait::realSeconds(kQuitDelay);
  // Cleared before quitting, so IsQuitting() is false from here and a later Hide() does not turn
  // the sound back on.
  m_Quit = engine::Seq();
  engine::Application::quit();
}

} // namespace ZnSDK::SelfAds
