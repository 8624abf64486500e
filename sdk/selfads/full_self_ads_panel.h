#pragma once

#include <functional>
#include <string>

#include "engine/scene/ref.h"
#include "sdk/ads/ad_enums.h"
#include "sdk/selfads/cards_panel.h"
#include "sdk/selfads/self_ad.h"

namespace engine {
class GameObject;
class UiButton;
class UiImage;
class UiText;
} // namespace engine

namespace ZnSDK::SelfAds {

// The full-screen promotion: two game cards, a pulsing icon whose game changes every refresh
// interval, a countdown and a close button. Plain mode counts 5 s; reward mode stops the game
// (time scale 0) for 15, 20 or 30 s and asks before an early close. A close after the countdown
// reports the reward, in either mode. Added by the manager to its canvas's panel child and kept.
// Main thread only.
class FullSelfAdsPanel : public CardsPanel {
public:
  // The reward countdown's draw in [0, 100); tests fix it.
  using RewardDraw = std::function<int()>;

  static constexpr const char* BtnCountDown = "BtnCountDown";
  static constexpr float kPlainCountDown = 5.0f;
  static constexpr float kCloseDisableTime = 0.1f;

  void ShowFullSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime);
  void ShowRewardSelfAd(ActionAdState actionAdState, std::function<void()> reward,
                        GetSelfAd getSelfAd, float refreshTime);
  void Hide();
  void BtnClick(const std::string& btnName);
  void Show(bool isReward);
  void ShowFullSelfAd(const SelfAdRef& selfAd1, const SelfAdRef& selfAd2);
  void CountDown();
  void SetNeverSleep();
  void ResetSleepTimeout();

  float MaxCountDown() const { return m_MaxCountDown; }
  float CountDownLeft() const { return m_countDown; }
  static void SetRewardDrawForTest(RewardDraw draw);
  // The engine's draw again; the install and every test reset call it.
  static void resetStatics();

  void awake() override;
  void update() override;
  static void describe(engine::ClassBuilder<FullSelfAdsPanel>& c);

private:
  // Two games on the cards, the icon's refresh, and the impression reported.
  void showGames(const GetSelfAd& getSelfAd);
  void closeButton();

  engine::Ref<engine::UiImage> m_ImgCountDownBg;
  engine::Ref<engine::UiImage> m_CloseDisable;
  engine::Ref<engine::UiImage> m_ImgCountDown;
  engine::Ref<engine::UiText> m_TxtCountDown;
  engine::Ref<engine::UiButton> m_BtnResume;
  engine::Ref<engine::UiButton> m_BtnClose;
  engine::Ref<engine::UiButton> m_BtnClose2;
  float m_MaxCountDown = 0.0f;
  float m_countDown = 0.0f;
  engine::Ref<engine::GameObject> m_ImgConfirmWindow;
  std::function<void()> m_Reward;
  int m_TmpSleepTimeout = -1;
  float preTimeScale = 1.0f;
  bool m_SavedTimeScale = false;
};

} // namespace ZnSDK::SelfAds
