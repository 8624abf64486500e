#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"
#include "sdk/ads/ad_enums.h"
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
class FullSelfAdsPanel : public engine::Component {
public:
  using ActionAdState = std::function<void(Ad::AdState)>;
  using GetSelfAd = std::function<SelfAdRef()>;
  // The reward countdown's draw in [0, 100); tests fix it.
  using RewardDraw = std::function<int()>;

  static constexpr const char* BtnSelfAd = "BtnSelfAd";
  static constexpr const char* BtnGame1Path = "ImgBg/BtnGame1";
  static constexpr const char* BtnGame2Path = "ImgBg/BtnGame2";
  static constexpr const char* BtnClosePath = "BtnClose";
  static constexpr const char* BtnGame1 = "BtnGame1";
  static constexpr const char* BtnGame2 = "BtnGame2";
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
  void ShowSelfAd(GetSelfAd getSelfAd);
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
  engine::Routine WaitTimeShowNextSelfAd(GetSelfAd getSelfAd);
  void report(Ad::AdState state);
  void showCards(const GetSelfAd& getSelfAd);
  void closeButton();

  engine::Ref<engine::GameObject> m_BtnSelfAd;
  engine::Ref<engine::UiImage> m_BtnSelfAdImage;
  engine::Ref<engine::GameObject> m_BtnGame1;
  engine::Ref<engine::UiImage> m_BtnGame1Image;
  engine::Ref<engine::UiImage> m_ImgCountDownBg;
  engine::Ref<engine::UiImage> m_CloseDisable;
  engine::Ref<engine::GameObject> m_BtnGame2;
  engine::Ref<engine::UiImage> m_BtnGame2Image;
  engine::Ref<engine::UiImage> m_ImgCountDown;
  engine::Ref<engine::UiText> m_TxtCountDown;
  engine::Ref<engine::UiButton> m_BtnResume;
  engine::Ref<engine::UiButton> m_BtnClose;
  engine::Ref<engine::UiButton> m_BtnClose2;
  float m_MaxCountDown = 0.0f;
  float m_countDown = 0.0f;
  engine::Ref<engine::GameObject> m_ImgConfirmWindow;
  std::function<void()> m_Reward;
  ActionAdState m_ActionAdState;
  int m_TmpSleepTimeout = -1;
  SelfAdRef m_ImageSelfAd1;
  SelfAdRef m_ImageSelfAd2;
  SelfAdRef m_IconSelfAd2;
  float preTimeScale = 1.0f;
  bool m_SavedTimeScale = false;
  double waitForSecondsRealtime = 0.0;
};

} // namespace ZnSDK::SelfAds
