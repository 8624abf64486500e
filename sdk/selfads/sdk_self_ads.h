#pragma once

#include <functional>
#include <limits>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "sdk/ads/ad_enums.h"
#include "sdk/selfads/self_ad.h"

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace ZnSDK::SelfAds {

enum class AnchorPresets {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
  BottomStretch = 9,
  VertStretchLeft = 10,
  VertStretchRight = 11,
  VertStretchCenter = 12,
  HorStretchTop = 13,
  HorStretchMiddle = 14,
  HorStretchBottom = 15,
  StretchAll = 16
};

// Places a widget's rectangle in its parent by a preset.
class RectTransformExtensions {
public:
  // Moves the rectangle to the offsets, then sets its anchors by the preset; BottomStretch and
  // values outside the presets set no anchors.
  static void SetAnchor(engine::RectTransform& source, AnchorPresets allign, int offsetX = 0,
                        int offsetY = 0);
};

// A small self-promotion view inside another screen (a banner strip, a medium rectangle or an
// icon button): shows one promoted game, takes a new one whenever more than the refresh interval
// of real time has passed, and reports a tap before running its click action. The creator owns
// it. Main thread only.
class SdkSelfAds : public engine::Component {
public:
  enum class BannerPosition { TOP = 0, BOTTOM = 1, CENTER = 2 };
  enum class BannerSize { Banner = 0, MediumRectangle = 1 };
  using ActionAdState = std::function<void(Ad::AdState)>;
  using GetSelfAd = std::function<SelfAdRef()>;
  using BtnClickAction = std::function<void(const SelfAdRef&)>;

  static constexpr const char* BtnIconSelfAdsPath = "SelfAds/BtnIconSelfAds";
  static constexpr const char* BtnBanner1SelfAdsPath = "SelfAds/BtnBannerSelfAds1";
  static constexpr const char* BtnBanner2SelfAdsPath = "SelfAds/BtnBannerSelfAds2";

  // Null (with an error line) for a size that is not a member or a missing template.
  static SdkSelfAds* CreateSelfAdBanner(BannerPosition position, BannerSize bannerSize,
                                        engine::GameObject* parent, glm::vec3 scale);
  static SdkSelfAds* CreateSelfAdIcon(AnchorPresets anchorPresets, glm::vec2 pos,
                                      engine::GameObject* parent, glm::vec3 scale);

  void Show(ActionAdState actionAdState, BtnClickAction btnClickAction, float refreshTime,
            GetSelfAd refreshGetSelfAd);

  BannerSize _BannerSize() const { return m_BannerSize; }
  void set__BannerSize(BannerSize value) { m_BannerSize = value; }
  SelfAdRef ShownSelfAd() const { return m_SelfAd; }

  void update() override;
  static void describe(engine::ClassBuilder<SdkSelfAds>& c);

private:
  BannerSize m_BannerSize = BannerSize::Banner;
  ActionAdState m_ActionAdState;
  GetSelfAd m_refreshGetSelfAd;
  float m_RefreshTime = 0.0f;
  SelfAdRef m_SelfAd;
  float preTime = std::numeric_limits<float>::lowest();
};

} // namespace ZnSDK::SelfAds
