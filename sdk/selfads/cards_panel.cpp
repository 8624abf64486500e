/*
 * Keeps an icon and two game cards in step with the games behind them. A panel finds its parts
 * once, then stores the shown games beside their images, so that a click opens the store page of
 * the game on display. The icon changes in a routine that runs until it is stopped.
 */
#include "sdk/selfads/cards_panel.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_image.h"
#include "sdk/selfads/icon_ani.h"
#include "sdk/selfads/panel_parts.h"

namespace ZnSDK::SelfAds {

// Meant to run once per panel, since each call adds another IconAni to the icon button. A missing
// part is logged and its references stay empty, which the later steps test for.
void CardsPanel::findCards(const char* panelName) {
  engine::GameObject* root = gameObject();
  const std::string in = std::string(" In ") + panelName;
  if (engine::GameObject* icon = root->findChild(BtnSelfAd)) {
    m_BtnSelfAd = icon;
    m_BtnSelfAdImage = PanelParts::imageAt(icon, "ImgIcon");
    icon->add<IconAni>();
  } else {
    engine::log::error("SelfAds: No BtnSelfAd" + in);
  }
  if (engine::GameObject* card = root->findChild(BtnGame1Path)) {
    m_BtnGame1 = card;
    m_BtnGame1Image = PanelParts::imageAt(card, "Img");
  } else {
    engine::log::error("SelfAds: No BtnGame1" + in);
  }
  if (engine::GameObject* card = root->findChild(BtnGame2Path)) {
    m_BtnGame2 = card;
    m_BtnGame2Image = PanelParts::imageAt(card, "Img");
  } else {
    engine::log::error("SelfAds: No BtnGame2" + in);
  }
}

// A null game clears the picture of its card.
void CardsPanel::showCards(const SelfAdRef& selfAd1, const SelfAdRef& selfAd2) {
  m_ImageSelfAd1 = selfAd1;
  m_ImageSelfAd2 = selfAd2;
  if (auto* image = m_BtnGame1Image.get())
    image->setSprite(selfAd1 ? selfAd1->GetSpriteImage(SelfAd::DefaultImage1) : nullptr);
  if (auto* image = m_BtnGame2Image.get())
    image->setSprite(selfAd2 ? selfAd2->GetSpriteImage(SelfAd::DefaultImage2) : nullptr);
}

// The click is reported before the store page opens.
bool CardsPanel::clickCard(const std::string& btnName) {
  if (btnName == BtnSelfAd) {
    report(Ad::AdState::OnAdClick);
    PanelParts::openStore(m_IconSelfAd2);
    return true;
  }
  if (btnName == BtnGame1 || btnName == BtnGame2) {
    report(Ad::AdState::OnAdClick);
    PanelParts::openStore(btnName == BtnGame1 ? m_ImageSelfAd1 : m_ImageSelfAd2);
    return true;
  }
  return false;
}

void CardsPanel::report(Ad::AdState state) {
  if (m_ActionAdState) m_ActionAdState(state);
}

void CardsPanel::ShowSelfAd(GetSelfAd getSelfAd) {
  engine::start(*this, WaitTimeShowNextSelfAd(std::move(getSelfAd)));
}

// Loops until the panel's routines are stopped. The interval is read again on every turn, so it
// has to be set before ShowSelfAd.
engine::Routine CardsPanel::WaitTimeShowNextSelfAd(GetSelfAd getSelfAd) {
  while (true) {
    m_IconSelfAd2 = getSelfAd ? getSelfAd() : nullptr;
    if (auto* image = m_BtnSelfAdImage.get())
      image->setSprite(m_IconSelfAd2 ? m_IconSelfAd2->GetSpriteIcon() : nullptr);
    co_await engine::wait::realSeconds(waitForSecondsRealtime);
  }
}

} // namespace ZnSDK::SelfAds
