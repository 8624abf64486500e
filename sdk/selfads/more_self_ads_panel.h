#pragma once

#include <string>

#include "sdk/selfads/cards_panel.h"

namespace ZnSDK::SelfAds {

// The more-games screen: two game cards, a pulsing icon whose game changes every refresh
// interval, a close button and an optional exit button that quits the app two seconds of real
// time later (a close in between cancels it). Added by the manager to its canvas's panel child
// and kept for every later show. Reports only clicks. Main thread only.
class MoreSelfAdsPanel : public CardsPanel {
public:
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
  bool IsQuitting() const { return m_Quit.valid() && !m_Quit.isDone(); }

  SelfAdRef IconSelfAd() const { return m_IconSelfAd2; }
  SelfAdRef CardSelfAd(int card) const { return card == 1 ? m_ImageSelfAd1 : m_ImageSelfAd2; }

  void awake() override;
  static void describe(engine::ClassBuilder<MoreSelfAdsPanel>& c);

private:
  engine::Routine QuitDelay();

  engine::Ref<engine::GameObject> m_BtnExit;
  engine::Seq m_Quit;
};

} // namespace ZnSDK::SelfAds
