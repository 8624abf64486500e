/*
 * Checks self-ad widgets at three levels: the anchor helper, the banner and icon objects that
 * SdkSelfAds creates, and the Banner unit that wraps such a widget behind request, show and hide
 * calls. Directly created widgets hang below one host object. For the refresh the time scale is 0
 * and the world is advanced by hand, so the new game can come from real time alone. Reports are
 * checked as ad states, log lines and analytics events.
 */
#include "sdk/selfads/sdk_self_ads.h"

#include <algorithm>

#include "engine/platform/app_folders.h"
#include "engine/scene/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "sdk/core/sdk_config.h"
#include "sdk/selfads/icon_ani.h"
#include "sdk/selfads/self_ads_mgr.h"
#include "sdk/selfads/self_ads_units.h"
#include "tests/engine/content/content_folder.h"
#include "tests/sdk/ads/ads_fixture.h"

namespace {

using ads::testing::StateLog;
using ZnSDK::Ad::AdState;
using ZnSDK::SelfAds::AnchorPresets;
using ZnSDK::SelfAds::RectTransformExtensions;
using ZnSDK::SelfAds::SdkSelfAds;
using ZnSDK::SelfAds::SelfAdsMgr;

class SdkSelfAdsTest : public ads::testing::AdsTest {
protected:
  void SetUp() override {
    AdsTest::SetUp();
    engine::AppFolders::setDataFolder(scratch.root());
  }
  void TearDown() override {
    engine::Time::setTimeScale(1.0f);
    AdsTest::TearDown();
  }
  SelfAdsMgr& mgr() { return *SelfAdsMgr::Instance(); }
  // Made on first use and then shared for the rest of the test. Its RectTransform gives the
  // widgets a rectangle to be placed against. The fixture keeps a plain pointer and doesn't delete
  // the object.
  engine::GameObject* parent() {
    if (!m_parent) {
      m_parent = world().createObject("Host");
      m_parent->add<engine::RectTransform>();
    }
    return m_parent;
  }
  void useList() {
    mgr().ParsingLocalXMLData(
        "<GamesConfig><Games><G><Name>Sky</Name><Pacakge>p.sky</Pacakge><Icon>IconSkyForge</Icon>"
        "<Image>ImageSkyForge</Image><Weight>1</Weight></G></Games></GamesConfig>");
  }
  engine::testing::ContentFolder scratch;
  engine::GameObject* m_parent = nullptr;
  StateLog log;
};

// The position is set in each case, the anchors not. Anchors are fractions of the parent from its
// lower left: VertStretchCenter keeps x at 0.5 and spans y from 0 to 1. BottomStretch and the
// out-of-range value 40 leave the anchors as they were.
TEST_F(SdkSelfAdsTest, SetAnchorMovesThenAnchorsByPreset) {
  struct Case {
    AnchorPresets preset;
    glm::vec2 min;
    glm::vec2 max;
  };
  for (const Case& c : {Case{AnchorPresets::TopLeft, {0, 1}, {0, 1}},
                        Case{AnchorPresets::MiddleRight, {1, 0.5f}, {1, 0.5f}},
                        Case{AnchorPresets::BottomCenter, {0.5f, 0}, {0.5f, 0}},
                        Case{AnchorPresets::VertStretchCenter, {0.5f, 0}, {0.5f, 1}},
                        Case{AnchorPresets::HorStretchBottom, {0, 0}, {1, 0}},
                        Case{AnchorPresets::StretchAll, {0, 0}, {1, 1}},
                        Case{AnchorPresets::BottomStretch, {0.2f, 0.3f}, {0.4f, 0.6f}},
                        Case{static_cast<AnchorPresets>(40), {0.2f, 0.3f}, {0.4f, 0.6f}}}) {
    engine::RectTransform* rect = world().createObject("R")->add<engine::RectTransform>();
    // These starting anchors match none of the anchor pairs the other presets set, so an untouched
    // pair can be told from a set one.
    rect->setAnchorMin({0.2f, 0.3f});
    rect->setAnchorMax({0.4f, 0.6f});
    RectTransformExtensions::SetAnchor(*rect, c.preset, 7, -2);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(7, -2));
    EXPECT_EQ(rect->anchorMin, c.min) << static_cast<int>(c.preset);
    EXPECT_EQ(rect->anchorMax, c.max) << static_cast<int>(c.preset);
  }
}

TEST_F(SdkSelfAdsTest, BannersAndIconsArePlacedAsAsked) {
  // For BOTTOM the pivot and both anchors share (0.5, 0), so with a zero offset the banner's lower
  // edge lies on the host's, centred.
  SdkSelfAds* bottom = SdkSelfAds::CreateSelfAdBanner(
      SdkSelfAds::BannerPosition::BOTTOM, SdkSelfAds::BannerSize::Banner, parent(), glm::vec3(1));
  ASSERT_TRUE(bottom);
  auto* rect = bottom->gameObject()->get<engine::RectTransform>();
  EXPECT_EQ(rect->pivot, glm::vec2(0.5f, 0));
  EXPECT_EQ(rect->anchorMin, glm::vec2(0.5f, 0));
  EXPECT_EQ(rect->anchorMax, glm::vec2(0.5f, 0));
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(0));
  EXPECT_EQ(bottom->gameObject()->parent(), parent());
  SdkSelfAds* big = SdkSelfAds::CreateSelfAdBanner(SdkSelfAds::BannerPosition::CENTER,
                                                   SdkSelfAds::BannerSize::MediumRectangle,
                                                   parent(), glm::vec3(1));
  EXPECT_EQ(big->gameObject()->name(), "BtnBannerSelfAds2");
  EXPECT_EQ(big->_BannerSize(), SdkSelfAds::BannerSize::MediumRectangle);
  // A size outside the known ones gives null and not a fallback size, so a caller has to expect
  // it.
  EXPECT_EQ(SdkSelfAds::CreateSelfAdBanner(SdkSelfAds::BannerPosition::TOP,
                                           static_cast<SdkSelfAds::BannerSize>(5), parent(),
                                           glm::vec3(1)),
            nullptr);
  // The icon's offset loses its fraction toward zero: 12.7 becomes 12 and -3.9 becomes -3, where
  // rounding down would give -4.
  SdkSelfAds* icon =
      SdkSelfAds::CreateSelfAdIcon(AnchorPresets::TopRight, {12.7f, -3.9f}, parent(), glm::vec3(1));
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->gameObject()->get<engine::RectTransform>()->anchoredPosition, glm::vec2(12, -3));
  EXPECT_TRUE(icon->gameObject()->get<ZnSDK::SelfAds::IconAni>());
}

TEST_F(SdkSelfAdsTest, AWidgetRefreshesStrictlyAfterItsIntervalOfRealTimeAndReportsTaps) {
  useList();
  std::vector<AdState> states;
  std::vector<std::string> clicked;
  SdkSelfAds* widget = mgr().ShowSelfAdBanner(
      [&](AdState s) { states.push_back(s); }, parent(), SdkSelfAds::BannerPosition::TOP,
      SdkSelfAds::BannerSize::Banner, glm::vec3(1), std::nullopt, 10.0f);
  ASSERT_TRUE(widget);
  EXPECT_EQ(states, (std::vector<AdState>{AdState::OnAdDidRecordImpression}));
  engine::Time::setTimeScale(0.0f);
  frames(1);
  auto* name = widget->gameObject()->findChild("TxtName")->get<engine::UiText>();
  EXPECT_EQ(name->getText(), "Sky");
  EXPECT_EQ(widget->gameObject()->findChild("ImgIcon")->get<engine::UiImage>()->sprite()->name(),
            "IconSkyForge");
  name->setText("");
  // 9.9 s plus the frame above stays inside the 10 s interval; 0.3 s more takes it past. The
  // blanked label tells the two apart, because the single game gives Sky at each refresh.
  world().advance(9.9);
  EXPECT_EQ(name->getText(), "");
  world().advance(0.3);
  EXPECT_EQ(name->getText(), "Sky") << "refreshed on real time while paused";
  logs.clear();
  widget->gameObject()->get<engine::UiButton>()->click();
  EXPECT_EQ(states.back(), AdState::OnAdClick);
  auto lines = infoLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Download: p.sky"), lines.end());
  frames(1);
  auto ev = events();
  EXPECT_NE(std::find(ev.begin(), ev.end(), "SelfAds_ShowSelfAdBanner_Click"), ev.end());
}

TEST_F(SdkSelfAdsTest, TheBannerUnitOpensOnceAndReusesItsWidget) {
  // The engine's AdSize and AdPosition have to be turned into the widget's own values:
  // MediumRectangle keeps its meaning, and Top shows up as a pivot of (0.5, 1).
  auto unit = std::make_shared<ZnSDK::Ad::SelfAds::Banner>(6, config().SelfAds_BannerID(), false,
                                                           engine::AdSize::MediumRectangle,
                                                           engine::AdPosition::Top);
  EXPECT_TRUE(unit->IsSelfAd());
  unit->RequestAd(log.handler());
  frames(2);
  EXPECT_EQ(log.count(AdState::OnAdLoaded), 1);
  unit->Show("Menu");
  frames(2);
  ASSERT_TRUE(unit->Widget());
  EXPECT_EQ(unit->Widget()->_BannerSize(), SdkSelfAds::BannerSize::MediumRectangle);
  EXPECT_EQ(unit->Widget()->gameObject()->get<engine::RectTransform>()->pivot,
            glm::vec2(0.5f, 1.0f));
  // Hide switches the object off and keeps the widget, so the second Show turns it on again:
  // OnAdOpening stays at 1 and no second canvas appears.
  unit->Hide();
  EXPECT_FALSE(unit->Widget()->gameObject()->activeSelf());
  unit->Show("Menu");
  frames(2);
  EXPECT_TRUE(unit->Widget()->gameObject()->activeSelf());
  EXPECT_EQ(log.count(AdState::OnAdOpening), 1);
  int canvases = 0;
  for (auto* o : world().objects(true)) canvases += o->name() == "BannerSelfAdsCanvasH";
  EXPECT_EQ(canvases, 1);
}

} // namespace
