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
class UiImage;
} // namespace engine

namespace ZnSDK::SelfAds {

// The more-games screen: two game cards, a pulsing icon whose game changes every refresh
// interval, a close button and an optional exit button that quits the app two seconds of real
// time later (a close in between cancels it). Added by the manager to its canvas's panel child
// and kept for every later show. Reports only clicks. Main thread only.
class MoreSelfAdsPanel : public engine::Component {
public:
  using ActionAdState = std::function<void(Ad::AdState)>;
  using GetSelfAd = std::function<SelfAdRef()>;

  static constexpr const char* BtnSelfAd = "BtnSelfAd";
  static constexpr const char* BtnGame1Path = "ImgBg/BtnGame1";
  static constexpr const char* BtnGame2Path = "ImgBg/BtnGame2";
  static constexpr const char* BtnClosePath = "BtnClose";
  static constexpr const char* BtnGame1 = "BtnGame1";
  static constexpr const char* BtnGame2 = "BtnGame2";
  static constexpr const char* BtnClose = "BtnClose";
  static constexpr const char* BtnExitPath = "ImgBg/BtnExit";
  static constexpr const char* BtnExit = "BtnExit";
  // Real seconds between the exit button and the quit.
  static constexpr double kQuitDelay = 2.0;

  void ShowMoreSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime,
                      bool isShowExitBrn);
  void ShowMoreSelfAd(const SelfAdRef& selfAd1, const SelfAdRef& selfAd2);
  void Show();
  void Hide();
  void BtnClick(const std::string& btnName);
  void ShowSelfAd(GetSelfAd getSelfAd);
  bool IsQuitting() const { return m_Quit.valid() && !m_Quit.isDone(); }

  SelfAdRef IconSelfAd() const { return m_IconSelfAd2; }
  SelfAdRef CardSelfAd(int card) const { return card == 1 ? m_ImageSelfAd1 : m_ImageSelfAd2; }

  void awake() override;
  static void describe(engine::ClassBuilder<MoreSelfAdsPanel>& c);

private:
  engine::Routine WaitTimeShowNextSelfAd(GetSelfAd getSelfAd);
  engine::Routine QuitDelay();
  void report(Ad::AdState state);

  engine::Ref<engine::GameObject> m_BtnSelfAd;
  engine::Ref<engine::UiImage> m_BtnSelfAdImage;
  engine::Ref<engine::GameObject> m_BtnGame1;
  engine::Ref<engine::UiImage> m_BtnGame1Image;
  engine::Ref<engine::GameObject> m_BtnGame2;
  engine::Ref<engine::GameObject> m_BtnExit;
  engine::Ref<engine::UiImage> m_BtnGame2Image;
  SelfAdRef m_ImageSelfAd1;
  SelfAdRef m_ImageSelfAd2;
  SelfAdRef m_IconSelfAd2;
  ActionAdState m_ActionAdState;
  double waitForSecondsRealtime = 0.0;
  engine::Seq m_Quit;
};

} // namespace ZnSDK::SelfAds
