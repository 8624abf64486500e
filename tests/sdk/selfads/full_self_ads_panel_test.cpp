/*
 * Shows the full-screen and centred self-ad panels through SelfAdsMgr and checks what follows:
 * countdown, close button, ad states, game speed and screen sleep. A test calls a Show method,
 * advances the world's clock and clicks buttons found by path. The callbacks handed to a show
 * append to one vector, so its order is the order of the reports. Some reports arrive a frame
 * after the click, which is why frames() runs before certain checks.
 */
#include "sdk/selfads/full_self_ads_panel.h"

#include <algorithm>

#include "engine/platform/app_folders.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "sdk/selfads/full_center_self_ads_panel.h"
#include "sdk/selfads/self_ads_mgr.h"
#include "tests/engine/content/content_folder.h"
#include "tests/sdk/core/kit_fixture.h"

namespace {

using ZnSDK::Ad::AdState;
using ZnSDK::SelfAds::FullCenterSelfAdsPanel;
using ZnSDK::SelfAds::FullSelfAdsPanel;
using ZnSDK::SelfAds::SelfAdsMgr;

// Half game speed and a 30 s sleep timeout differ from what a reward show sets, so finding them
// again after a close proves they were put back. part() and up() use the result of full() without
// a null check, so a show has to come first.
class FullSelfAdsPanelTest : public kit::testing::KitTest {
protected:
  void SetUp() override {
    KitTest::SetUp();
    engine::AppFolders::setDataFolder(scratch.root());
    startAnalytics();
    engine::Screen::setSize(800, 480);
    engine::Screen::setSleepTimeout(30);
    engine::Time::setTimeScale(0.5f);
  }
  void TearDown() override {
    engine::Screen::reset();
    engine::Time::setTimeScale(1.0f);
    KitTest::TearDown();
  }
  SelfAdsMgr& mgr() { return *SelfAdsMgr::Instance(); }
  // Passing true also lists inactive objects, so the panel is still found after it has been hidden
  // and up() can report false.
  FullSelfAdsPanel* full() {
    for (auto* o : world().objects(true))
      if (auto* p = o->get<FullSelfAdsPanel>()) return p;
    return nullptr;
  }
  engine::GameObject* part(const std::string& path) {
    return full()->gameObject()->findChild(path);
  }
  void click(engine::GameObject* root, const std::string& path) {
    engine::GameObject* o = root->findChild(path);
    // A failed ASSERT in a helper leaves the helper and not the test that called it, so the test's
    // later checks still run.
    ASSERT_TRUE(o && o->get<engine::UiButton>()) << path;
    o->get<engine::UiButton>()->click();
  }
  SelfAdsMgr::ActionAdState recorder() {
    return [this](AdState s) { states.push_back(s); };
  }
  void showReward(int draw) {
    // The fixed draw has to be in place before the show, which takes its countdown length from it.
    // The reward callback records AdState::None as a marker, so its place among the reported
    // states can be checked.
    FullSelfAdsPanel::SetRewardDrawForTest([draw] { return draw; });
    mgr().ShowRewardSelfAds(
        recorder(), [this] { states.push_back(AdState::None); }, std::nullopt, 10.0f);
  }
  bool up() { return full()->gameObject()->activeInHierarchy(); }

  engine::testing::ContentFolder scratch;
  std::vector<AdState> states;
};

// With time scale 0 a countdown on game time would stand still. A plain show lasts 5 s: one frame
// brings the label to 4, about 4.6 s brings it to 0 because the fraction is dropped, and 5.1 s
// takes the badge away.
TEST_F(FullSelfAdsPanelTest, PlainCountdownRunsOnRealTimeAndAClosedAfterItReportsTheReward) {
  engine::Time::setTimeScale(0.0f);
  mgr().ShowFullSelfAds(recorder(), std::nullopt, 10.0f);
  EXPECT_EQ(states, (std::vector<AdState>{AdState::OnAdDidRecordImpression}));
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
  frames(1);
  EXPECT_TRUE(part("CloseDisable")->activeSelf()) << "the first tenth of a second";
  EXPECT_EQ(part("ImgCountDown/TxtCountDown")->get<engine::UiText>()->getText(), "4");
  world().advance(0.1);
  EXPECT_FALSE(part("CloseDisable")->activeSelf());
  world().advance(4.5);
  EXPECT_EQ(part("ImgCountDown/TxtCountDown")->get<engine::UiText>()->getText(), "0");
  world().advance(0.5);
  EXPECT_FALSE(part("ImgCountDown")->activeSelf()) << "the badge goes at 0";
  click(full()->gameObject(), "BtnClose");
  EXPECT_FALSE(up());
  EXPECT_EQ(engine::Screen::sleepTimeout(), 30);
  EXPECT_EQ(states.back(), AdState::OnAdClosed);
  frames(1);
  EXPECT_EQ(states, (std::vector<AdState>{AdState::OnAdDidRecordImpression, AdState::OnAdClosed,
                                          AdState::OnAdReward}));
  // Closed early: no reward.
  states.clear();
  mgr().ShowFullSelfAds(recorder(), std::nullopt, 10.0f);
  // One of the 5 s has passed, so this close is too early. Two frames leave room for a late reward
  // to show up if one were sent.
  world().advance(1.0);
  click(full()->gameObject(), "BtnClose");
  frames(2);
  EXPECT_EQ(states, (std::vector<AdState>{AdState::OnAdDidRecordImpression, AdState::OnAdClosed}));
}

// The draws sit on both sides of each step: 14 still gives 15 s, 15 gives 20 s, 29 still gives 20
// s and 30 gives 30 s.
TEST_F(FullSelfAdsPanelTest, RewardLengthFollowsTheDraw) {
  struct Case {
    int draw;
    float length;
  };
  for (auto [draw, length] :
       {Case{0, 15}, Case{14, 15}, Case{15, 20}, Case{29, 20}, Case{30, 30}, Case{99, 30}}) {
    showReward(draw);
    EXPECT_FLOAT_EQ(full()->MaxCountDown(), length) << draw;
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    full()->Hide();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f) << draw;
  }
}

TEST_F(FullSelfAdsPanelTest, AnEarlyRewardCloseAsksAndTheConfirmationStopsTheCountdown) {
  showReward(0);
  world().advance(12.0);
  click(full()->gameObject(), "BtnClose");
  EXPECT_TRUE(part("ImgConfirmWindow")->activeSelf());
  // Of the 15 s about 3 are left. The next 5 s would use them up if the countdown ran on behind
  // the window.
  float left = full()->CountDownLeft();
  world().advance(5.0);
  EXPECT_FLOAT_EQ(full()->CountDownLeft(), left) << "the countdown stands still";
  click(full()->gameObject(), "ImgConfirmWindow/ImgBg/BtnResume");
  EXPECT_FALSE(part("ImgConfirmWindow")->activeSelf());
  world().advance(1.0);
  EXPECT_LT(full()->CountDownLeft(), left);
  // About 2 s remain after the resume, so the close button asks again. Closing from the window
  // gives the reward up: the states hold neither the None marker nor OnAdReward.
  click(full()->gameObject(), "BtnClose");
  click(full()->gameObject(), "ImgConfirmWindow/ImgBg/BtnClose");
  frames(2);
  EXPECT_FALSE(up());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_EQ(engine::Screen::sleepTimeout(), 30);
  EXPECT_EQ(states, (std::vector<AdState>{AdState::OnAdDidRecordImpression, AdState::OnAdClosed}));
}

TEST_F(FullSelfAdsPanelTest, ARewardCloseAfterTheCountdownRunsTheRewardThenClosedThenReward) {
  showReward(0);
  // At 15.2 s the 15 s countdown is over, so the close doesn't ask. The reward callback and then
  // OnAdClosed run within the click; OnAdReward waits for the next frame.
  world().advance(15.2);
  click(full()->gameObject(), "BtnClose");
  EXPECT_EQ(states, (std::vector<AdState>{AdState::OnAdDidRecordImpression, AdState::None,
                                          AdState::OnAdClosed}));
  frames(1);
  EXPECT_EQ(states.back(), AdState::OnAdReward);
}

TEST_F(FullSelfAdsPanelTest, ShowsOverAPanelThatIsUp) {
  showReward(0);
  states.clear();
  showReward(50);
  EXPECT_TRUE(states.empty()) << "a reward show while up does nothing";
  EXPECT_FLOAT_EQ(full()->MaxCountDown(), 15.0f);
  // A plain show over the reward show keeps what the first show saved.
  mgr().ShowFullSelfAds(recorder(), std::nullopt, 10.0f);
  // The plain show replaces the 15 s with its own 5 s. Had it also saved the time scale again, it
  // would have stored the 0 of the reward show, and the close would leave the game stopped.
  EXPECT_FLOAT_EQ(full()->MaxCountDown(), 5.0f);
  world().advance(2.0);
  click(full()->gameObject(), "BtnClose");
  EXPECT_FALSE(up()) << "a plain show closes without asking";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_EQ(engine::Screen::sleepTimeout(), 30);
}

TEST_F(FullSelfAdsPanelTest, FullAndCentredPanelsLiveInTwoCopiesOfOneCanvasPerOrientation) {
  mgr().ShowFullSelfAds(nullptr, std::nullopt, 10.0f);
  mgr().ShowRewardSelfAds(nullptr, nullptr, std::nullopt, 10.0f);
  full()->Hide();
  mgr().ShowRewardSelfAds(nullptr, nullptr, std::nullopt, 10.0f);
  mgr().ShowFullCenterSelfAds(recorder(), std::nullopt, 10.0f);
  // Both kinds of panel use a canvas of the same name, one copy each. The repeated shows above
  // must not add to the two.
  int canvases = 0;
  for (auto* o : world().objects(true)) canvases += o->name() == "FullAdsCanvasH";
  EXPECT_EQ(canvases, 2);
  FullCenterSelfAdsPanel* center = world().findFirst<FullCenterSelfAdsPanel>();
  ASSERT_TRUE(center);
  EXPECT_NE(center->gameObject()->parent(), full()->gameObject()->parent());
  // Empty lists: no picture, no name; a click still reports and opens no package.
  EXPECT_EQ(center->gameObject()->findChild("BtnGame1/Img")->get<engine::UiImage>()->sprite(),
            nullptr);
  EXPECT_EQ(center->gameObject()->findChild("BtnGame1/TxtName")->get<engine::UiText>()->getText(),
            "");
  click(center->gameObject(), "BtnGame1");
  click(center->gameObject(), "BtnGame1/BtnClose");
  EXPECT_FALSE(center->gameObject()->activeInHierarchy());
  EXPECT_EQ(states, (std::vector<AdState>{AdState::OnAdDidRecordImpression, AdState::OnAdClick,
                                          AdState::OnAdClosed}));
  frames(1);
  auto ev = events();
  EXPECT_NE(std::find(ev.begin(), ev.end(), "SelfAds_ShowSelfFullCenterAd_Click"), ev.end());
  EXPECT_NE(std::find(ev.begin(), ev.end(), "SelfAds_ShowSelfAdReward"), ev.end());

  engine::Screen::setSize(480, 800);
  mgr().ShowFullCenterSelfAds(nullptr, std::nullopt, 10.0f);
  EXPECT_NE(world().findByName("FullAdsCanvasV"), nullptr);
}

TEST_F(FullSelfAdsPanelTest, TheCentredCardRefreshesOnRealTime) {
  mgr().ParsingLocalXMLData(
      "<GamesConfig><Games><G><Name>Sky</Name><Pacakge>p.sky</Pacakge><Icon>IconSkyForge</Icon>"
      "<Image>ImageSkyForge</Image><Weight>1</Weight></G></Games></GamesConfig>");
  engine::Time::setTimeScale(0.0f);
  mgr().ShowFullCenterSelfAds(nullptr, std::nullopt, 10.0f);
  FullCenterSelfAdsPanel* center = world().findFirst<FullCenterSelfAdsPanel>();
  EXPECT_EQ(center->gameObject()->findChild("BtnGame1/TxtName")->get<engine::UiText>()->getText(),
            "Sky");
  // The label is blanked because the single game in the list makes a refresh pick Sky again; the
  // name coming back is the proof. 10.5 s lies past the 10 s interval.
  center->gameObject()->findChild("BtnGame1/TxtName")->get<engine::UiText>()->setText("");
  world().advance(10.5);
  EXPECT_EQ(center->gameObject()->findChild("BtnGame1/TxtName")->get<engine::UiText>()->getText(),
            "Sky");
  logs.clear();
  click(center->gameObject(), "BtnGame1");
  auto lines = infoLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Download: p.sky"), lines.end());
}

} // namespace
