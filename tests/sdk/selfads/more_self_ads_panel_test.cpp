/*
 * Checks the panel that ShowMoreSelfAd puts on screen: which canvas it lives on, how it is reused,
 * its game card and refreshing icon, and an exit button that quits after a delay. The manager
 * keeps one panel per orientation between shows, so the tests count the panels in the world to
 * tell reuse from a rebuild. Log lines show what can't be seen on the panel, such as the package a
 * click opens.
 */
#include "sdk/selfads/more_self_ads_panel.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/camera/camera.h"
#include "engine/platform/app_folders.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "sdk/selfads/icon_ani.h"
#include "sdk/selfads/self_ads_mgr.h"
#include "tests/engine/content/content_folder.h"
#include "tests/sdk/core/kit_fixture.h"

namespace {

using ZnSDK::SelfAds::MoreSelfAdsPanel;
using ZnSDK::SelfAds::SelfAdsMgr;

// Starts on an 800 by 480 screen, which selects the horizontal panel. panel() is for a panel on
// show; panels() also lists hidden ones and is what the tests turn to after a close.
class MoreSelfAdsPanelTest : public kit::testing::KitTest {
protected:
  void SetUp() override {
    KitTest::SetUp();
    // A cache folder of its own, so parallel test processes never share files.
    engine::AppFolders::setDataFolder(scratch.root());
    startAnalytics();
    engine::Screen::setSize(800, 480);
  }
  void TearDown() override {
    engine::Screen::reset();
    engine::Time::setTimeScale(1.0f);
    KitTest::TearDown();
  }
  engine::testing::ContentFolder scratch;
  SelfAdsMgr& mgr() { return *SelfAdsMgr::Instance(); }
  MoreSelfAdsPanel* panel() {
    // Returning on the first pass makes this a first-or-null lookup. child() passes the null on,
    // and click() turns it into a failure that names the path.
    for (auto* p : world().findAll<MoreSelfAdsPanel>()) return p;
    return nullptr;
  }
  std::vector<MoreSelfAdsPanel*> panels() {
    std::vector<MoreSelfAdsPanel*> out;
    for (auto* o : world().objects(true))
      if (auto* p = o->get<MoreSelfAdsPanel>()) out.push_back(p);
    return out;
  }
  engine::GameObject* child(const std::string& path) {
    return panel() ? panel()->gameObject()->findChild(path) : nullptr;
  }
  void click(const std::string& path) {
    engine::GameObject* o = child(path);
    ASSERT_TRUE(o) << path;
    ASSERT_TRUE(o->get<engine::UiButton>()) << path;
    o->get<engine::UiButton>()->click();
  }
  bool infoLogged(const std::string& line) const {
    auto lines = infoLines();
    // The whole line has to match, so "Download: " is found just when no package follows it.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  void useList() {
    mgr().ParsingLocalXMLData(
        "<GamesConfig><Games><G><Name>Sky</Name><Pacakge>p.sky</Pacakge><Icon>IconSkyForge</Icon>"
        "<Image>ImageSkyForge</Image><Weight>1</Weight></G></Games></GamesConfig>");
  }
};

TEST_F(MoreSelfAdsPanelTest, OneCanvasPerOrientationReusedAndRebuiltAfterADestroy) {
  mgr().ShowMoreSelfAd(true, std::nullopt, 10.0f);
  ASSERT_EQ(panels().size(), 1u);
  EXPECT_EQ(panel()->gameObject()->name(), "MoreSelfAdsPanelHorizontal");
  EXPECT_EQ(panel()->gameObject()->parent()->name(), "MoreAdsCanvasH");
  EXPECT_TRUE(panel()->gameObject()->activeInHierarchy());
  EXPECT_TRUE(infoLogged("Screen.width:800"));
  click("BtnClose");
  EXPECT_FALSE(panels()[0]->gameObject()->activeInHierarchy());
  mgr().ShowMoreSelfAd(false, std::nullopt, 10.0f);
  EXPECT_EQ(panels().size(), 1u) << "the cached panel is shown again";

  engine::Screen::setSize(600, 600);
  mgr().ShowMoreSelfAd(false, std::nullopt, 10.0f);
  EXPECT_EQ(panels().size(), 1u) << "a square screen is horizontal";

  engine::Screen::setSize(480, 800);
  mgr().ShowMoreSelfAd(false, std::nullopt, 10.0f);
  ASSERT_EQ(panels().size(), 2u);
  bool vertical = false;
  for (auto* p : panels()) vertical |= p->gameObject()->name() == "MoreSelfAdsPanelVertical";
  EXPECT_TRUE(vertical);

  engine::Screen::setSize(800, 480);
  // panels() returns its own vector, so destroying a canvas inside the loop doesn't disturb the
  // walk. The panel goes with its canvas, and the frame lets the destruction take effect. The
  // vertical panel is left, so a count of 2 after the next show means a new horizontal one.
  for (auto* p : panels())
    if (p->gameObject()->name() == "MoreSelfAdsPanelHorizontal")
      world().destroy(p->gameObject()->parent());
  frames(1);
  mgr().ShowMoreSelfAd(false, std::nullopt, 10.0f);
  EXPECT_EQ(panels().size(), 2u) << "a destroyed canvas is made again";
  frames(1);
  EXPECT_EQ(events()[0], "SelfAds_ShowMoreSelfAd");
}

TEST_F(MoreSelfAdsPanelTest, EachShowSetsTheExitButtonsVisibility) {
  // The shows with, without and again with the exit button reuse one panel, so the setting has to
  // be applied at each show and not just when the panel is built.
  mgr().ShowMoreSelfAd(true, std::nullopt, 10.0f);
  EXPECT_TRUE(child("ImgBg/BtnExit")->activeSelf());
  click("BtnClose");
  mgr().ShowMoreSelfAd(false, std::nullopt, 10.0f);
  EXPECT_FALSE(child("ImgBg/BtnExit")->activeSelf());
  mgr().ShowMoreSelfAd(true, std::nullopt, 10.0f);
  EXPECT_TRUE(child("ImgBg/BtnExit")->activeSelf()) << "the listener was wired while it was active";
  EXPECT_TRUE(child("BtnSelfAd")->get<ZnSDK::SelfAds::IconAni>());
}

TEST_F(MoreSelfAdsPanelTest, EmptyListsShowNoGameAndClicksStillReport) {
  mgr().ShowMoreSelfAd(false, std::nullopt, 10.0f);
  EXPECT_EQ(child("ImgBg/BtnGame1/Img")->get<engine::UiImage>()->sprite(), nullptr);
  EXPECT_EQ(child("BtnSelfAd/ImgIcon")->get<engine::UiImage>()->sprite(), nullptr);
  logs.clear();
  click("ImgBg/BtnGame1");
  frames(1);
  EXPECT_TRUE(infoLogged("Download: "));
  auto ev = events();
  EXPECT_NE(std::find(ev.begin(), ev.end(), "SelfAds_ShowMoreSelfAd_Click"), ev.end());
}

TEST_F(MoreSelfAdsPanelTest, CardsShowGamesAndTheIconRefreshesOnRealTime) {
  useList();
  mgr().ShowMoreSelfAd(false, std::nullopt, 10.0f);
  auto* card = child("ImgBg/BtnGame1/Img")->get<engine::UiImage>();
  ASSERT_TRUE(card->sprite());
  EXPECT_EQ(card->sprite()->name(), "ImageSkyForge");
  EXPECT_EQ(child("BtnSelfAd/ImgIcon")->get<engine::UiImage>()->sprite()->name(), "IconSkyForge");
  engine::Time::setTimeScale(0.0f);
  logs.clear();
  // With a single game a refresh brings the same sprite, so the log line is what shows that a new
  // choice was made.
  world().advance(10.5);
  EXPECT_TRUE(infoLogged("SelfAds: Get Self Ad:Sky at Local Config"))
      << "the icon takes a new game after 10 s of real time";
  logs.clear();
  click("BtnSelfAd");
  EXPECT_TRUE(infoLogged("Download: p.sky"));
}

TEST_F(MoreSelfAdsPanelTest, ExitMutesAndQuitsTwoRealSecondsLaterUnlessClosed) {
  engine::GameObject* cam = world().createObject("Main Camera");
  cam->add<engine::Camera>();
  // Camera::main() finds the camera by this tag, and the listener to be muted sits on the same
  // object.
  cam->setTag("MainCamera");
  auto* listener = cam->add<engine::AudioListener>();
  ASSERT_EQ(engine::Camera::main(), cam->get<engine::Camera>());
  engine::Time::setTimeScale(0.0f);
  // The counter is static and may already hold quits from other tests, so the checks compare with
  // its starting value.
  int quits = engine::Application::quitCount();

  mgr().ShowMoreSelfAd(true, std::nullopt, 10.0f);
  click("ImgBg/BtnExit");
  EXPECT_FALSE(listener->enabled());
  // 1.9 s stops just short of the 2 s delay. After the close another second brings the total to
  // 2.9, so a quit that was still pending would have fired.
  world().advance(1.9);
  EXPECT_EQ(engine::Application::quitCount(), quits);
  click("BtnClose");
  EXPECT_TRUE(listener->enabled()) << "a cancelled quit gives the sound back";
  world().advance(1.0);
  EXPECT_EQ(engine::Application::quitCount(), quits);

  mgr().ShowMoreSelfAd(true, std::nullopt, 10.0f);
  click("ImgBg/BtnExit");
  world().advance(2.1);
  EXPECT_EQ(engine::Application::quitCount(), quits + 1);
  EXPECT_TRUE(panel()->gameObject()->activeInHierarchy()) << "the panel stays on screen";
}

} // namespace
