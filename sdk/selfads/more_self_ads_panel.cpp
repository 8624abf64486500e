#include "sdk/selfads/more_self_ads_panel.h"

#include "engine/audio/audio_listener.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_image.h"
#include "sdk/selfads/icon_ani.h"
#include "sdk/selfads/panel_parts.h"

namespace ZnSDK::SelfAds {

void MoreSelfAdsPanel::describe(engine::ClassBuilder<MoreSelfAdsPanel>& c) {
  c.method("Hide", &MoreSelfAdsPanel::Hide);
}

void MoreSelfAdsPanel::awake() {
  engine::Ref<MoreSelfAdsPanel> self(this);
  PanelParts::wireButtons(*gameObject(), [self](const std::string& name) {
    if (auto* panel = self.get()) panel->BtnClick(name);
  });
  if (engine::GameObject* icon = gameObject()->findChild(BtnSelfAd)) {
    m_BtnSelfAd = icon;
    m_BtnSelfAdImage = PanelParts::imageAt(icon, "ImgIcon");
    icon->add<IconAni>();
  } else {
    engine::log::error("SelfAds: No BtnSelfAd In MoreSelfAdsPanel");
  }
  if (engine::GameObject* card = gameObject()->findChild(BtnGame1Path)) {
    m_BtnGame1 = card;
    m_BtnGame1Image = PanelParts::imageAt(card, "Img");
  } else {
    engine::log::error("SelfAds: No BtnGame1 In MoreSelfAdsPanel");
  }
  if (engine::GameObject* card = gameObject()->findChild(BtnGame2Path)) {
    m_BtnGame2 = card;
    m_BtnGame2Image = PanelParts::imageAt(card, "Img");
  } else {
    engine::log::error("SelfAds: No BtnGame2 In MoreSelfAdsPanel");
  }
  m_BtnExit = gameObject()->findChild(BtnExitPath);
}

void MoreSelfAdsPanel::ShowMoreSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd,
                                      float refreshTime, bool isShowExitBrn) {
  m_ActionAdState = std::move(actionAdState);
  waitForSecondsRealtime = refreshTime;
  Show();
  SelfAdRef first = getSelfAd ? getSelfAd() : nullptr;
  SelfAdRef second = getSelfAd ? getSelfAd() : nullptr;
  ShowMoreSelfAd(first, second);
  ShowSelfAd(getSelfAd);
  if (auto* exit = m_BtnExit.get()) exit->setActive(isShowExitBrn);
}

void MoreSelfAdsPanel::ShowMoreSelfAd(const SelfAdRef& selfAd1, const SelfAdRef& selfAd2) {
  m_ImageSelfAd1 = selfAd1;
  m_ImageSelfAd2 = selfAd2;
  if (auto* image = m_BtnGame1Image.get())
    image->setSprite(selfAd1 ? selfAd1->GetSpriteImage(SelfAd::DefaultImage1) : nullptr);
  if (auto* image = m_BtnGame2Image.get())
    image->setSprite(selfAd2 ? selfAd2->GetSpriteImage(SelfAd::DefaultImage2) : nullptr);
}

void MoreSelfAdsPanel::Show() {
  if (engine::GameObject* parent = gameObject()->parent()) parent->setActive(true);
  gameObject()->setActive(true);
}

void MoreSelfAdsPanel::Hide() {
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

void MoreSelfAdsPanel::report(Ad::AdState state) {
  if (m_ActionAdState) m_ActionAdState(state);
}

void MoreSelfAdsPanel::BtnClick(const std::string& btnName) {
  if (btnName == BtnSelfAd) {
    report(Ad::AdState::OnAdClick);
    PanelParts::openStore(m_IconSelfAd2);
  } else if (btnName == BtnClose) {
    Hide();
  } else if (btnName == BtnGame1 || btnName == BtnGame2) {
    report(Ad::AdState::OnAdClick);
    PanelParts::openStore(btnName == BtnGame1 ? m_ImageSelfAd1 : m_ImageSelfAd2);
  } else if (btnName == BtnExit) {
    if (engine::Camera* camera = engine::Camera::main())
      if (auto* listener = camera->gameObject()->get<engine::AudioListener>())
        listener->setEnabled(false);
    m_Quit = engine::start(*this, QuitDelay());
  }
}

void MoreSelfAdsPanel::ShowSelfAd(GetSelfAd getSelfAd) {
  engine::start(*this, WaitTimeShowNextSelfAd(std::move(getSelfAd)));
}

engine::Routine MoreSelfAdsPanel::WaitTimeShowNextSelfAd(GetSelfAd getSelfAd) {
  while (true) {
    m_IconSelfAd2 = getSelfAd ? getSelfAd() : nullptr;
    if (auto* image = m_BtnSelfAdImage.get())
      image->setSprite(m_IconSelfAd2 ? m_IconSelfAd2->GetSpriteIcon() : nullptr);
    co_await engine::wait::realSeconds(waitForSecondsRealtime);
  }
}

engine::Routine MoreSelfAdsPanel::QuitDelay() {
  co_await engine::wait::realSeconds(kQuitDelay);
  m_Quit = engine::Seq();
  engine::Application::quit();
}

} // namespace ZnSDK::SelfAds
