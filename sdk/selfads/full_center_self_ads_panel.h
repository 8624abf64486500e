#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"
#include "sdk/ads/ad_enums.h"
#include "sdk/selfads/self_ad.h"

namespace engine {
class UiImage;
class UiText;
} // namespace engine

namespace ZnSDK::SelfAds {

// A smaller promotion: one game card (picture, icon and name) in the middle of the screen,
// refreshed every interval, with a close button on the card. No countdown; neither the time scale
// nor the sleep time-out is touched. Added by the manager to its own copy of the full-screen
// canvas and kept. Main thread only.
class FullCenterSelfAdsPanel : public engine::Component {
public:
  using ActionAdState = std::function<void(Ad::AdState)>;
  using GetSelfAd = std::function<SelfAdRef()>;

  static constexpr const char* BtnGameImgPath = "BtnGame1/Img";
  static constexpr const char* BtnGameIconPath = "BtnGame1/ImgIcon";
  static constexpr const char* BtnGameNamePath = "BtnGame1/TxtName";
  static constexpr const char* BtnClosePath = "BtnGame1/BtnClose";
  static constexpr const char* BtnGame1 = "BtnGame1";
  static constexpr const char* BtnClose = "BtnClose";

  void ShowFullSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime);
  void ShowFullSelfAd(const SelfAdRef& selfAd1);
  void Show();
  // Reports nothing by itself; only the close button reports the close.
  void Hide();
  void BtnClick(const std::string& btnName);
  void ShowSelfAd(GetSelfAd getSelfAd);
  SelfAdRef ShownSelfAd() const { return m_SelfAd1; }

  void awake() override;
  static void describe(engine::ClassBuilder<FullCenterSelfAdsPanel>& c);

private:
  engine::Routine WaitTimeShowNextSelfAd(GetSelfAd getSelfAd);
  void report(Ad::AdState state);

  engine::Ref<engine::UiImage> m_Img;
  engine::Ref<engine::UiImage> m_Icon;
  engine::Ref<engine::UiText> m_Name;
  ActionAdState m_ActionAdState;
  SelfAdRef m_SelfAd1;
  double waitForSecondsRealtime = 0.0;
};

} // namespace ZnSDK::SelfAds
