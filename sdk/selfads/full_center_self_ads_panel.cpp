/*
 * Runs a one-card promotion. awake wires the buttons and finds the picture, icon and name; a show
 * stores the callback and interval, activates the panel, fills the card and starts the refresh
 * routine. The shown game is kept in m_SelfAd1, which a click on the card uses for the store page.
 */
#include "sdk/selfads/full_center_self_ads_panel.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "sdk/selfads/panel_parts.h"

namespace ZnSDK::SelfAds {

void FullCenterSelfAdsPanel::describe(engine::ClassBuilder<FullCenterSelfAdsPanel>& c) {
  c.method("Hide", &FullCenterSelfAdsPanel::Hide);
}

void FullCenterSelfAdsPanel::awake() {
  // The listener holds a Ref and not a bare pointer, so a click that arrives after the panel is
  // gone does nothing.
  engine::Ref<FullCenterSelfAdsPanel> self(this);
  PanelParts::wireButtons(*gameObject(), [self](const std::string& name) {
    if (auto* panel = self.get()) panel->BtnClick(name);
  });
  m_Img = PanelParts::imageAt(gameObject(), BtnGameImgPath);
  if (!m_Img) engine::log::error("SelfAds: No Bg Image In FullCenterSelfAdsPanel");
  m_Icon = PanelParts::imageAt(gameObject(), BtnGameIconPath);
  if (!m_Icon) engine::log::error("SelfAds: No Icon Image In FullCenterSelfAdsPanel");
  m_Name = PanelParts::textAt(gameObject(), BtnGameNamePath);
  if (!m_Name) engine::log::error("SelfAds: No Game Name Text In FullCenterSelfAdsPanel");
}

// The callback and the interval are stored first, as the routine and report() read them. The
// routine asks getSelfAd again before its first wait, so the game picked here can be replaced at
// once.
void FullCenterSelfAdsPanel::ShowFullSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd,
                                            float refreshTime) {
  m_ActionAdState = std::move(actionAdState);
  waitForSecondsRealtime = refreshTime;
  Show();
  m_SelfAd1 = getSelfAd ? getSelfAd() : nullptr;
  ShowFullSelfAd(m_SelfAd1);
  ShowSelfAd(getSelfAd);
  report(Ad::AdState::OnAdDidRecordImpression);
}

// A null game clears both pictures and empties the name.
void FullCenterSelfAdsPanel::ShowFullSelfAd(const SelfAdRef& selfAd1) {
  if (auto* image = m_Img.get())
    image->setSprite(selfAd1 ? selfAd1->GetSpriteImage(SelfAd::DefaultImage1) : nullptr);
  if (auto* icon = m_Icon.get()) icon->setSprite(selfAd1 ? selfAd1->GetSpriteIcon() : nullptr);
  if (auto* name = m_Name.get()) name->setText(selfAd1 ? selfAd1->Name : std::string());
}

// The parent is activated too, since an object under an inactive parent stays hidden.
void FullCenterSelfAdsPanel::Show() {
  if (engine::GameObject* parent = gameObject()->parent()) parent->setActive(true);
  gameObject()->setActive(true);
}

// Stops the refresh before the panel goes inactive, so no routine is left over for the next show.
void FullCenterSelfAdsPanel::Hide() {
  engine::stopAll(*this);
  gameObject()->setActive(false);
  if (engine::GameObject* parent = gameObject()->parent()) parent->setActive(false);
}

void FullCenterSelfAdsPanel::ShowSelfAd(GetSelfAd getSelfAd) {
  engine::start(*this, WaitTimeShowNextSelfAd(std::move(getSelfAd)));
}

engine::Routine FullCenterSelfAdsPanel::WaitTimeShowNextSelfAd(GetSelfAd getSelfAd) {
  while (true) {
    m_SelfAd1 = getSelfAd ? getSelfAd() : nullptr;
    ShowFullSelfAd(m_SelfAd1);
    co_await engine::wait::realSeconds(waitForSecondsRealtime);
  }
}

void FullCenterSelfAdsPanel::report(Ad::AdState state) {
  if (m_ActionAdState) m_ActionAdState(state);
}

void FullCenterSelfAdsPanel::BtnClick(const std::string& btnName) {
  if (btnName == BtnClose) {
    // Hidden before the report, so the callback already finds the panel closed and may open
    // another.
    Hide();
    report(Ad::AdState::OnAdClosed);
  } else if (btnName == BtnGame1) {
    report(Ad::AdState::OnAdClick);
    PanelParts::openStore(m_SelfAd1);
  }
}

} // namespace ZnSDK::SelfAds
