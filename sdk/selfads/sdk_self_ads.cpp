/*
 * Builds small promotion widgets from packaged templates and keeps their game fresh. A Create
 * function instantiates a template, places it under the given parent and adds the SdkSelfAds
 * component; Show() then supplies the callbacks, the interval and the function that picks a game.
 * From there update() asks that function for a game when the interval has run out and writes its
 * picture and name into the template's children, while a click reads the game held at that moment.
 */
#include "sdk/selfads/sdk_self_ads.h"

#include <cmath>
#include <cstdio>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "sdk/selfads/icon_ani.h"
#include "sdk/selfads/panel_parts.h"

namespace ZnSDK::SelfAds {

namespace {

// A missing content store and a missing template end alike: one error line and null, which the
// Create functions pass on to their caller.
engine::GameObject* instantiate(const char* path) {
  engine::World& world = engine::World::get();
  engine::Content* content = world.content();
  engine::TemplateRef tpl = content ? content->loadTemplate(path) : engine::TemplateRef();
  engine::GameObject* made = tpl ? world.instantiate(tpl) : nullptr;
  if (!made) engine::log::error(std::string("SelfAds: no widget template ") + path);
  return made;
}

// Adds the component when the template's root lacks one, so the Create functions can use the
// result without a null test.
engine::RectTransform* rectOf(engine::GameObject* object) {
  engine::RectTransform* rect = object->get<engine::RectTransform>();
  return rect ? rect : object->add<engine::RectTransform>();
}

} // namespace

void RectTransformExtensions::SetAnchor(engine::RectTransform& source, AnchorPresets allign,
                                        int offsetX, int offsetY) {
  source.setAnchoredPosition(glm::vec2(static_cast<float>(offsetX), static_cast<float>(offsetY)));
  // Equal min and max pin the rectangle to one point; differing ones stretch it along that axis.
  // HorStretchTop, (0, 1) to (1, 1), spans the parent's width at its top edge.
  auto set = [&](glm::vec2 min, glm::vec2 max) {
    source.setAnchorMin(min);
    source.setAnchorMax(max);
  };
  switch (allign) {
  case AnchorPresets::TopLeft:
    set({0, 1}, {0, 1});
    break;
  case AnchorPresets::TopCenter:
    set({0.5f, 1}, {0.5f, 1});
    break;
  case AnchorPresets::TopRight:
    set({1, 1}, {1, 1});
    break;
  case AnchorPresets::MiddleLeft:
    set({0, 0.5f}, {0, 0.5f});
    break;
  case AnchorPresets::MiddleCenter:
    set({0.5f, 0.5f}, {0.5f, 0.5f});
    break;
  case AnchorPresets::MiddleRight:
    set({1, 0.5f}, {1, 0.5f});
    break;
  case AnchorPresets::BottomLeft:
    set({0, 0}, {0, 0});
    break;
  case AnchorPresets::BottomCenter:
    set({0.5f, 0}, {0.5f, 0});
    break;
  case AnchorPresets::BottomRight:
    set({1, 0}, {1, 0});
    break;
  case AnchorPresets::VertStretchLeft:
    set({0, 0}, {0, 1});
    break;
  case AnchorPresets::VertStretchRight:
    set({1, 0}, {1, 1});
    break;
  case AnchorPresets::VertStretchCenter:
    set({0.5f, 0}, {0.5f, 1});
    break;
  case AnchorPresets::HorStretchTop:
    set({0, 1}, {1, 1});
    break;
  case AnchorPresets::HorStretchMiddle:
    set({0, 0.5f}, {1, 0.5f});
    break;
  case AnchorPresets::HorStretchBottom:
    set({0, 0}, {1, 0});
    break;
  case AnchorPresets::StretchAll:
    set({0, 0}, {1, 1});
    break;
  default:
    break; // BottomStretch and unknown values keep the anchors.
  }
}

void SdkSelfAds::describe(engine::ClassBuilder<SdkSelfAds>& c) {
  c.field("m_RefreshTime", &SdkSelfAds::m_RefreshTime);
}

SdkSelfAds* SdkSelfAds::CreateSelfAdBanner(BannerPosition position, BannerSize bannerSize,
                                           engine::GameObject* parent, glm::vec3 scale) {
  const char* path = nullptr;
  if (bannerSize == BannerSize::Banner)
    path = BtnBanner1SelfAdsPath;
  else if (bannerSize == BannerSize::MediumRectangle)
    path = BtnBanner2SelfAdsPath;
  // Checked before anything is instantiated, so a refused size leaves no object behind.
  if (!path) {
    engine::log::error("SelfAds: unknown banner size " +
                       std::to_string(static_cast<int>(bannerSize)));
    return nullptr;
  }
  engine::GameObject* made = instantiate(path);
  if (!made) return nullptr;
  engine::RectTransform* rect = rectOf(made);
  rect->setParent(parent, true);
  // Position and scale are reset after parenting, so the template's own placement does not carry
  // over; the caller's scale is applied at the end.
  rect->setLocalPosition(glm::vec3(0.0f));
  rect->setLocalScale(glm::vec3(1.0f));
  // Pivot and anchor sit on the same spot, so a zero offset puts the widget flush against its
  // edge: for TOP the pivot (0.5, 1) lies on the anchor (0.5, 1). A value outside the enum keeps
  // the template's pivot and anchors.
  switch (position) {
  case BannerPosition::TOP:
    rect->setPivot({0.5f, 1.0f});
    RectTransformExtensions::SetAnchor(*rect, AnchorPresets::TopCenter, 0, 0);
    break;
  case BannerPosition::BOTTOM:
    rect->setPivot({0.5f, 0.0f});
    RectTransformExtensions::SetAnchor(*rect, AnchorPresets::BottomCenter, 0, 0);
    break;
  case BannerPosition::CENTER:
    rect->setPivot({0.5f, 0.5f});
    RectTransformExtensions::SetAnchor(*rect, AnchorPresets::MiddleCenter, 0, 0);
    break;
  }
  rect->setLocalScale(scale);
  SdkSelfAds* widget = made->add<SdkSelfAds>();
  widget->set__BannerSize(bannerSize);
  return widget;
}

SdkSelfAds* SdkSelfAds::CreateSelfAdIcon(AnchorPresets anchorPresets, glm::vec2 pos,
                                         engine::GameObject* parent, glm::vec3 scale) {
  engine::GameObject* made = instantiate(BtnIconSelfAdsPath);
  if (!made) return nullptr;
  engine::RectTransform* rect = rectOf(made);
  rect->setWorldPosition(glm::vec3(0.0f));
  rect->setParent(parent, true);
  rect->setLocalScale(scale);
  // Fractions are cut toward zero for the integer offsets: 12.9 gives 12 and -12.9 gives -12.
  RectTransformExtensions::SetAnchor(*rect, anchorPresets, static_cast<int>(std::trunc(pos.x)),
                                     static_cast<int>(std::trunc(pos.y)));
  glm::vec3 local = rect->localPosition();
  rect->setLocalPosition(glm::vec3(local.x, local.y, 0.0f));
  made->add<IconAni>();
  return made->add<SdkSelfAds>();
}

void SdkSelfAds::Show(ActionAdState actionAdState, BtnClickAction btnClickAction, float refreshTime,
                      GetSelfAd refreshGetSelfAd) {
  m_RefreshTime = refreshTime;
  m_ActionAdState = actionAdState;
  m_refreshGetSelfAd = std::move(refreshGetSelfAd);
  if (auto* button = gameObject()->get<engine::UiButton>()) {
    // A repeated Show() would otherwise stack listeners, and one tap would report and act several
    // times.
    button->onClick.removeAllListeners();
    engine::Ref<SdkSelfAds> self(this);
    button->onClick.addListener([self, actionAdState, btnClickAction] {
      auto* widget = self.get();
      if (!widget) return;
      // Held before the callbacks run, so the click action gets the game that was tapped even if
      // the state callback changes the widget. It is null until update() has picked a game.
      SelfAdRef shown = widget->m_SelfAd;
      if (actionAdState) actionAdState(Ad::AdState::OnAdClick);
      if (btnClickAction) btnClickAction(shown);
    });
  }
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(refreshTime));
  engine::log::info(std::string("SelfAds: RefreshTime: ") + seconds);
  if (m_ActionAdState) m_ActionAdState(Ad::AdState::OnAdDidRecordImpression);
}

void SdkSelfAds::update() {
  float now = engine::Time::realtimeSinceStartup();
  // preTime starts at the lowest float, so the first update picks at once for any ordinary
  // interval. With an interval of 30 s and a pick at 10.0, the next comes on the first frame past
  // 40.0.
  if (!(now - preTime > m_RefreshTime)) return;
  preTime = now;
  if (!m_refreshGetSelfAd) {
    m_SelfAd = nullptr;
    return;
  }
  m_SelfAd = m_refreshGetSelfAd();
  if (!m_SelfAd) return;
  // A medium rectangle takes Image, with DefaultImage1 as the fallback; the rest take the icon.
  // Widgets from CreateSelfAdIcon() count as Banner here, the member's default.
  if (auto* image = PanelParts::imageAt(gameObject(), "ImgIcon"))
    image->setSprite(
        m_BannerSize == BannerSize::MediumRectangle
            ? SelfAd::GetSprite(m_SelfAd->IsRemote, m_SelfAd->Image, SelfAd::DefaultImage1)
            : m_SelfAd->GetSpriteIcon());
  if (auto* name = PanelParts::textAt(gameObject(), "TxtName")) name->setText(m_SelfAd->Name);
}

} // namespace ZnSDK::SelfAds
