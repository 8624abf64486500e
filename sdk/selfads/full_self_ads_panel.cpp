/*
 * Runs the full-screen promotion, plain or with a reward. A show saves the sleep time-out, and for
 * a reward also the time scale, then sets the countdown and fills the cards. update() counts down
 * in unscaled time, and Hide restores the saved settings, pays the reward if the countdown has run
 * out and reports the close. Both kinds of show share m_countDown and m_Reward, and those two
 * decide what the close button does.
 */
#include "sdk/selfads/full_self_ads_panel.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "sdk/core/orvan_thread.h"
#include "sdk/selfads/panel_parts.h"

namespace ZnSDK::SelfAds {

namespace {

// Empty in normal play, when the shared random source is used; a test sets it to fix the countdown
// length.
FullSelfAdsPanel::RewardDraw s_RewardDraw;

int rewardDraw() {
  return s_RewardDraw ? s_RewardDraw() : engine::sharedRandom().range(0, 100);
}

// Gives null both when the path is missing and when the object lacks the component, so the callers
// need only one test. The root itself must not be null.
template <class T> T* componentAt(engine::GameObject* root, const char* path) {
  engine::GameObject* found = root->findChild(path);
  return found ? found->get<T>() : nullptr;
}

} // namespace

void FullSelfAdsPanel::resetStatics() {
  s_RewardDraw = nullptr;
}

void FullSelfAdsPanel::SetRewardDrawForTest(RewardDraw draw) {
  s_RewardDraw = std::move(draw);
}

void FullSelfAdsPanel::describe(engine::ClassBuilder<FullSelfAdsPanel>& c) {
  c.method("Hide", &FullSelfAdsPanel::Hide);
}

void FullSelfAdsPanel::awake() {
  engine::GameObject* root = gameObject();
  engine::Ref<FullSelfAdsPanel> self(this);
  PanelParts::wireButtons(*root, [self](const std::string& name) {
    if (auto* panel = self.get()) panel->BtnClick(name);
  });
  // Finds the cards and starts the icon's pulse; it belongs in awake because it must not run
  // twice.
  findCards("FullSelfAdsPanel");
  m_ImgConfirmWindow = root->findChild("ImgConfirmWindow");
  m_ImgCountDownBg = componentAt<engine::UiImage>(root, "ImgCountDown");
  m_ImgCountDown = componentAt<engine::UiImage>(root, "ImgCountDown/ImgCountDownBg/ImgCountDown");
  m_CloseDisable = componentAt<engine::UiImage>(root, "CloseDisable");
  m_TxtCountDown = componentAt<engine::UiText>(root, "ImgCountDown/TxtCountDown");
  m_BtnResume = componentAt<engine::UiButton>(root, "ImgConfirmWindow/ImgBg/BtnResume");
  m_BtnClose = componentAt<engine::UiButton>(root, "ImgConfirmWindow/ImgBg/BtnClose");
  m_BtnClose2 = componentAt<engine::UiButton>(root, "BtnClose");
  // Resume only closes the confirm window. That is enough to go on, because CountDown stands still
  // just while the window is up.
  if (auto* b = m_BtnResume.get())
    b->onClick.addListener([self] {
      if (auto* panel = self.get())
        if (auto* window = panel->m_ImgConfirmWindow.get()) window->setActive(false);
    });
  if (auto* b = m_BtnClose.get())
    b->onClick.addListener([self] {
      if (auto* panel = self.get()) panel->Hide();
    });
  // The outer close button has its own listener; BtnClick also hears of the click, but clickCard
  // ignores that name.
  if (auto* b = m_BtnClose2.get())
    b->onClick.addListener([self] {
      if (auto* panel = self.get()) panel->closeButton();
    });
}

// Leaving a reward show early asks for confirmation first. A plain show has no m_Reward and closes
// at once, as does a reward show whose countdown has reached 0.
void FullSelfAdsPanel::closeButton() {
  if (m_Reward && m_countDown > 0) {
    if (auto* window = m_ImgConfirmWindow.get()) window->setActive(true);
    return;
  }
  Hide();
}

void FullSelfAdsPanel::Show(bool isReward) {
  // Must be read before SetNeverSleep overwrites it, or Hide would restore "never sleep".
  m_TmpSleepTimeout = engine::Screen::sleepTimeout();
  SetNeverSleep();
  if (engine::GameObject* parent = gameObject()->parent()) parent->setActive(true);
  gameObject()->setActive(true);
  if (auto* image = m_CloseDisable.get()) image->gameObject()->setActive(true);
  if (auto* image = m_ImgCountDownBg.get()) image->gameObject()->setActive(true);
  if (auto* window = m_ImgConfirmWindow.get()) window->setActive(false);
  float length = kPlainCountDown;
  if (isReward) {
    int r = rewardDraw();
    // The draw picks the length in seconds: 14 gives 15, 15 and 29 give 20, and 30 or more gives
    // 30.
    length = r < 15 ? 15.0f : (r < 30 ? 20.0f : 30.0f);
  }
  m_MaxCountDown = length;
  m_countDown = length;
}

// Asks getSelfAd once for each card, and the icon routine asks again for its own game, so the
// source decides whether the three differ.
void FullSelfAdsPanel::showGames(const GetSelfAd& getSelfAd) {
  SelfAdRef first = getSelfAd ? getSelfAd() : nullptr;
  SelfAdRef second = getSelfAd ? getSelfAd() : nullptr;
  ShowFullSelfAd(first, second);
  ShowSelfAd(getSelfAd);
  report(Ad::AdState::OnAdDidRecordImpression);
}

void FullSelfAdsPanel::ShowFullSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd,
                                      float refreshTime) {
  m_ActionAdState = std::move(actionAdState);
  waitForSecondsRealtime = refreshTime;
  // Drops a reward left from an earlier show, so that closing a plain show cannot pay it.
  m_Reward = nullptr;
  // Has to be read before Show(false), which activates the panel and would make the answer always
  // true.
  bool wasUp = gameObject()->activeInHierarchy();
  int keptSleep = m_TmpSleepTimeout;
  Show(false);
  // A show over a panel that is up keeps what the first show saved.
  if (wasUp) m_TmpSleepTimeout = keptSleep;
  showGames(getSelfAd);
}

void FullSelfAdsPanel::ShowRewardSelfAd(ActionAdState actionAdState, std::function<void()> reward,
                                        GetSelfAd getSelfAd, float refreshTime) {
  // A second call while the panel is up is ignored. It would otherwise save the time scale of 0 as
  // the one to restore, and the game would stay frozen after Hide.
  if (gameObject()->activeSelf() && gameObject()->activeInHierarchy()) return;
  preTimeScale = engine::Time::timeScale();
  m_SavedTimeScale = true;
  engine::Time::setTimeScale(0.0f);
  m_Reward = std::move(reward);
  m_ActionAdState = std::move(actionAdState);
  waitForSecondsRealtime = refreshTime;
  Show(true);
  showGames(getSelfAd);
}

void FullSelfAdsPanel::ShowFullSelfAd(const SelfAdRef& selfAd1, const SelfAdRef& selfAd2) {
  showCards(selfAd1, selfAd2);
}

void FullSelfAdsPanel::update() {
  CountDown();
}

// Uses unscaled time because a reward show sets the time scale to 0. With a length of 20, after 5
// seconds the ring is at 15 / 20 = 0.75 and the label reads 15; at 14.9 it reads 14, as the
// fraction is cut off.
void FullSelfAdsPanel::CountDown() {
  if (auto* window = m_ImgConfirmWindow.get())
    if (window->activeInHierarchy()) return;
  m_countDown -= engine::Time::unscaledDeltaTime();
  if (auto* ring = m_ImgCountDown.get())
    ring->setFillAmount(m_MaxCountDown > 0 ? m_countDown / m_MaxCountDown : 0.0f);
  if (auto* label = m_TxtCountDown.get())
    label->setText(std::to_string(static_cast<int>(std::trunc(m_countDown))));
  // The cover over the close button stays for the first kCloseDisableTime seconds, measured as
  // time elapsed and not time left.
  if (auto* image = m_CloseDisable.get())
    image->gameObject()->setActive(m_MaxCountDown - m_countDown < kCloseDisableTime);
  if (m_countDown <= 0)
    if (auto* badge = m_ImgCountDownBg.get()) badge->gameObject()->setActive(false);
}

// The saved settings come back first, so the reward function already runs at the game's own time
// scale.
void FullSelfAdsPanel::Hide() {
  ResetSleepTimeout();
  // The flag is set only by a reward show, so closing a plain one leaves the time scale alone.
  // Clearing it prevents a second restore.
  if (m_SavedTimeScale) {
    engine::Time::setTimeScale(preTimeScale);
    m_SavedTimeScale = false;
  }
  if (m_countDown <= 0) {
    if (m_Reward) m_Reward();
    // The report is queued and may run after the panel is destroyed, hence the Ref and not a bare
    // this.
    engine::Ref<FullSelfAdsPanel> self(this);
    Tools::OrvanThread::executeInUpdate([self] {
      if (auto* panel = self.get()) panel->report(Ad::AdState::OnAdReward);
    });
  }
  engine::stopAll(*this);
  gameObject()->setActive(false);
  if (engine::GameObject* parent = gameObject()->parent()) parent->setActive(false);
  report(Ad::AdState::OnAdClosed);
}

// The result is dropped: buttons other than the icon and the cards are served by the listeners
// added in awake.
void FullSelfAdsPanel::BtnClick(const std::string& btnName) {
  clickCard(btnName);
}

void FullSelfAdsPanel::SetNeverSleep() {
  engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);
}

void FullSelfAdsPanel::ResetSleepTimeout() {
  engine::Screen::setSleepTimeout(m_TmpSleepTimeout);
}

} // namespace ZnSDK::SelfAds
