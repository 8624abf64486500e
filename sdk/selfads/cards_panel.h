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

// What the full-screen and the more-games panels share: an icon button that pulses and shows
// another game every refresh interval, two game cards, the store page of the game clicked, and
// each ad state reported to the caller. Main thread only.
class CardsPanel : public engine::Component {
public:
  // The buttons' object names, as their clicks report them.
  static constexpr const char* BtnSelfAd = "BtnSelfAd";
  static constexpr const char* BtnGame1 = "BtnGame1";
  static constexpr const char* BtnGame2 = "BtnGame2";

  using ActionAdState = std::function<void(Ad::AdState)>;
  using GetSelfAd = std::function<SelfAdRef()>;

  // Refreshes the icon now and every refresh interval of real time, until the panel hides.
  void ShowSelfAd(GetSelfAd getSelfAd);

  // Paths below the panel.
  static constexpr const char* BtnGame1Path = "ImgBg/BtnGame1";
  static constexpr const char* BtnGame2Path = "ImgBg/BtnGame2";
  static constexpr const char* BtnClosePath = "BtnClose";

protected:
  // Finds the icon button (and starts its pulse) and the two cards; each that is missing is
  // logged with the panel's name.
  void findCards(const char* panelName);
  // Shows the two games on the cards.
  void showCards(const SelfAdRef& selfAd1, const SelfAdRef& selfAd2);
  // A click on the icon or a card: reported, and the store page of its game opened. False for
  // any other button.
  bool clickCard(const std::string& btnName);
  void report(Ad::AdState state);

  engine::Ref<engine::GameObject> m_BtnSelfAd;
  engine::Ref<engine::UiImage> m_BtnSelfAdImage;
  engine::Ref<engine::GameObject> m_BtnGame1;
  engine::Ref<engine::UiImage> m_BtnGame1Image;
  engine::Ref<engine::GameObject> m_BtnGame2;
  engine::Ref<engine::UiImage> m_BtnGame2Image;
  SelfAdRef m_ImageSelfAd1;
  SelfAdRef m_ImageSelfAd2;
  SelfAdRef m_IconSelfAd2;
  ActionAdState m_ActionAdState;
  double waitForSecondsRealtime = 0.0;

private:
  engine::Routine WaitTimeShowNextSelfAd(GetSelfAd getSelfAd);
};

} // namespace ZnSDK::SelfAds
