/*
 * Tests the ad units one level below their managers: each unit gets a handler, loads from the
 * scripted network, is shown, and its reported states, log lines and events are compared. Network
 * callbacks write their raw log line first; the change of state and the call to the handler follow
 * a frame later, when the dispatcher drains. Full-screen units use up their ad with a show and
 * need another request, while a banner keeps its load through hides and shows. The last test runs
 * the interstitial, rewarded and app-open units through the same sequence of failures and shows,
 * with the exact texts expected from each.
 */
#include <thread>

#include "engine/core/log.h"

#include "sdk/ads/app_open.h"
#include "sdk/ads/app_open_manager.h"
#include "sdk/ads/banner.h"
#include "sdk/ads/interstitial.h"
#include "sdk/ads/reward.h"
#include "tests/sdk/ads/ads_fixture.h"

namespace {

using namespace ads::testing;

class AdUnitsTest : public AdsTest {
protected:
  StateLog log;
  // The thread each state reached the handler on.
  std::vector<std::thread::id> threads;
  // Wraps the log's own handler to note the calling thread as well. It captures the fixture, so it
  // must not be called after the test has ended.
  ZnSDK::Ad::AdStateHandler recordingHandler() {
    return [this](AdState s, ZnSDK::Ad::IAd* ad) {
      threads.push_back(std::this_thread::get_id());
      log.handler()(s, ad);
    };
  }
};

TEST_F(AdUnitsTest, FullScreenUnitsReportTheirLifeOnTheMainThread) {
  struct Case {
    std::string name;
    std::function<std::shared_ptr<ZnSDK::Ad::AdBase>()> make;
    // Marks the row that is scripted to pay, and so must also report OnPaidEvent and OnAdReward.
    bool reward;
    // Whether showing this unit must leave AppOpenManager::EnableShow false.
    bool clearsEnableShow;
  };
  std::vector<Case> cases{
      {"itt", [] { return std::make_shared<ZnSDK::Ad::Interstitial>(0, "u-itt", false); }, false,
       true},
      {"reward", [] { return std::make_shared<ZnSDK::Ad::Reward>(0, "u-rew", false); }, true, true},
      {"appopen", [] { return std::make_shared<ZnSDK::Ad::AppOpen>(0, "u-open", false); }, false,
       false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Handlers hold a pointer to this member, so it is emptied by assignment and stays the same
    // object.
    log = StateLog();
    threads.clear();
    // A static flag that the row before may have cleared; without this the app-open row could not
    // show that it leaves the flag alone.
    AppOpenManager::EnableShow = true;
    engine::AdUnitScript s;
    s.paidMicros = c.reward ? 1500 : 0;
    client().setDefaultScript(s);
    auto unit = c.make();
    unit->RequestAd(recordingHandler());
    advance(1);
    ASSERT_TRUE(unit->IsLoaded());
    unit->Show("Pos");
    // The loaded state ends inside Show, before the network reports anything, so the same ad is
    // not offered twice.
    EXPECT_FALSE(unit->IsLoaded());
    advance(2);
    // The shared order of a full show. OnAdShow comes before the network's opening report; the
    // paid and reward states, where expected, go between the impression and the close.
    std::vector<AdState> expected{AdState::OnAdLoading, AdState::OnAdLoaded, AdState::OnAdShow,
                                  AdState::OnAdOpening, AdState::OnAdDidRecordImpression};
    if (c.reward) expected.push_back(AdState::OnPaidEvent);
    if (c.reward) expected.push_back(AdState::OnAdReward);
    expected.push_back(AdState::OnAdClosed);
    EXPECT_EQ(log.states, expected);
    // The test's own thread runs the frames, so it is the main thread that the handler calls are
    // compared with.
    for (auto& t : threads) EXPECT_EQ(t, std::this_thread::get_id());
    EXPECT_EQ(AppOpenManager::EnableShow.load(), !c.clearsEnableShow);
    EXPECT_EQ(unit->AdLoadState(), AdState::OnAdClosed);
  }
}

TEST_F(AdUnitsTest, TheKitSideOfEachCallbackRunsOnlyInTheNextFrame) {
  auto unit = std::make_shared<ZnSDK::Ad::Reward>(0, "u-rew", false);
  unit->RequestAd(log.handler());
  // The client answers at the end of the frame the latency ends in; the unit acts one frame
  // later, when the dispatcher drains.
  while (calls("rewarded.load").empty() || client().pendingCount() > 0) frames(1);
  // The moment between the answer and the drain: the raw line is already written, but the state is
  // still OnAdLoading and the unit's own line is missing. Code that reads the state here sees an
  // unfinished load.
  EXPECT_EQ(log.states, std::vector<AdState>{AdState::OnAdLoading});
  EXPECT_TRUE(hasInfo("Rewarded ad loaded with response : { \"Response ID\": \"response-1\", "
                      "\"Mediation Adapter Class Name\": \"simulated\" }"));
  EXPECT_FALSE(hasInfo("AD: Reward AdLoaded, Id:0"));
  frames(1);
  EXPECT_EQ(log.states, (std::vector<AdState>{AdState::OnAdLoading, AdState::OnAdLoaded}));
  EXPECT_TRUE(hasInfo("AD: Reward AdLoaded, Id:0"));
}

TEST_F(AdUnitsTest, ARewardedAdClosedEarlyReportsNoReward) {
  engine::AdUnitScript s;
  // Scripts a player who leaves the ad before the reward is due.
  s.close = engine::AdUnitScript::Close::BeforeReward;
  script("u-rew", s);
  auto unit = std::make_shared<ZnSDK::Ad::Reward>(0, "u-rew", false);
  unit->RequestAd(log.handler());
  advance(1);
  unit->Show("");
  advance(2);
  // The one close proves that the show ran to its end, so the zero rewards below do not come from
  // stopping too early.
  EXPECT_EQ(log.count(AdState::OnAdClosed), 1);
  EXPECT_EQ(log.count(AdState::OnAdReward), 0);
}

TEST_F(AdUnitsTest, InterstitialPaidAndClickWriteOnlyTheirRawLines) {
  engine::AdUnitScript s;
  s.paidMicros = 700;
  s.click = true;
  script("u-itt", s);
  auto unit = std::make_shared<ZnSDK::Ad::Interstitial>(0, "u-itt", false);
  unit->RequestAd(log.handler());
  advance(1);
  unit->Show("");
  advance(2);
  EXPECT_TRUE(hasInfo("Interstitial ad paid 700 USD."));
  EXPECT_TRUE(hasInfo("Interstitial ad was clicked."));
  // The network's paid and click callbacks stop at the log for this unit: the handler gets no
  // OnPaidEvent and analytics gets no paid event. The rewarded and app-open units do write a paid
  // step line.
  EXPECT_EQ(log.count(AdState::OnPaidEvent), 0);
  EXPECT_FALSE(hasEvent("AD_Itt_OnPaidEvent"));
}

TEST_F(AdUnitsTest, ShownAndUnshownInterstitialsAreDestroyedFiveSecondsAfterTheNextRequest) {
  auto unit = std::make_shared<ZnSDK::Ad::Interstitial>(0, "u-itt", false);
  unit->RequestAd(log.handler());
  advance(1);
  unit->Show("");
  advance(2);
  // This request lets go of the shown ad and starts its 5 s delay. The next request, 1 s later,
  // does the same for an ad that was loaded but never shown.
  unit->RequestAd(log.handler());
  advance(1);
  unit->RequestAd(log.handler());
  // 5.5 s have now passed since the request that dropped the first ad, but 4.5 s since the one
  // that dropped the second, so one ad is destroyed. The next second brings the other to 5.5 s.
  advance(4.5);
  EXPECT_EQ(calls("interstitial.destroy").size(), 1u);
  advance(1);
  EXPECT_EQ(calls("interstitial.destroy").size(), 2u);
}

TEST_F(AdUnitsTest, AFailedShowReportsFailedShowWithItsEvent) {
  engine::AdUnitScript s;
  s.failToShow = true;
  s.errorCode = 4;
  script("u-itt", s);
  auto unit = std::make_shared<ZnSDK::Ad::Interstitial>(1, "u-itt", false);
  unit->RequestAd(log.handler());
  advance(1);
  unit->Show("P");
  advance(1);
  EXPECT_EQ(log.states.back(), AdState::OnAdFailedShow);
  // The event name joins the unit's number, 1, and the error code, 4.
  EXPECT_TRUE(hasEvent("AD_Itt_OnAdFailedToShow_Id_1_4"));
}

TEST_F(AdUnitsTest, BannerStaysLoadedThroughHidesAndShows) {
  auto unit = std::make_shared<ZnSDK::Ad::Banner>(0, "u-ban", false, engine::AdSize::Banner,
                                                  engine::AdPosition::Bottom);
  unit->RequestAd(log.handler());
  advance(1);
  ASSERT_TRUE(unit->IsLoaded());
  // Hide reports OnAdHided to the handler, yet the unit stays loaded.
  unit->Hide();
  EXPECT_FALSE(unit->BannerView()->isVisible());
  unit->Show("Menu");
  EXPECT_TRUE(unit->IsLoaded());
  EXPECT_TRUE(unit->BannerView()->isVisible());
  EXPECT_EQ(calls("banner.load").size(), 1u);
  // The later Show adds no state of its own, so the hide is the last entry.
  EXPECT_EQ(log.states,
            (std::vector<AdState>{AdState::OnAdLoading, AdState::OnAdLoaded, AdState::OnAdHided}));
}

// Guards the gap between a network answer and the drain. A step queued for the first view must
// notice that its view was replaced; otherwise it would mark the second request as loaded although
// that one has no answer.
TEST_F(AdUnitsTest, ACallbackOfADestroyedBannerViewDoesNotSettleTheNewerRequest) {
  // The first view's answer is in flight when the second request replaces the view.
  script("u-ban", Answer::Fill, 0.0);
  auto unit = std::make_shared<ZnSDK::Ad::Banner>(0, "u-ban", false, engine::AdSize::Banner,
                                                  engine::AdPosition::Bottom);
  unit->RequestAd(log.handler());
  frames(1); // the client answers; the step waits for the next drain
  // The second request never answers, so an OnAdLoaded in the log could come only from the first
  // view.
  script("u-ban", Answer::Silence);
  unit->RequestAd(log.handler());
  advance(1);
  EXPECT_EQ(unit->AdLoadState(), AdState::OnAdLoading);
  EXPECT_EQ(log.count(AdState::OnAdLoaded), 0);
}

// No Show is called here: the click scripted for the unit follows the load by itself.
TEST_F(AdUnitsTest, BannerClickOpensAndClosesAndEndsTheLoad) {
  engine::AdUnitScript s;
  s.click = true;
  script("u-ban", s);
  auto unit = std::make_shared<ZnSDK::Ad::Banner>(0, "u-ban", false, engine::AdSize::Banner,
                                                  engine::AdPosition::Bottom);
  unit->RequestAd(log.handler());
  advance(1);
  EXPECT_EQ(log.states, (std::vector<AdState>{AdState::OnAdLoading, AdState::OnAdLoaded,
                                              AdState::OnAdOpening, AdState::OnAdClosed}));
  // The close that follows the click becomes the unit's state, so a clicked banner counts as not
  // loaded, unlike one that was just hidden and shown.
  EXPECT_FALSE(unit->IsLoaded());
}

TEST_F(AdUnitsTest, AppOpenLoadsWithTheConfiguredOrientationAndItsOwnLines) {
  config().set_AppOpenScreenOrientation(engine::Screen::Orientation::Portrait);
  auto unit = std::make_shared<ZnSDK::Ad::AppOpen>(0, "u-open", true);
  unit->RequestAd(log.handler());
  advance(1);
  // The exact list also fixes the order: the orientation goes to the client before the load. The
  // true passed to the constructor appears as npa=1.
  EXPECT_EQ(calls("appopen."), (std::vector<std::string>{"appopen.orientation portrait",
                                                         "appopen.load u-open npa=1"}));
  EXPECT_TRUE(hasInfo("App Open ad loaded. Please background the app and return."));
  // The app-open unit's line says Interstitial, and the same wording is expected of it in the
  // table test below.
  EXPECT_TRUE(hasInfo("AD: Interstitial AdLoaded, Id:0"));
  EXPECT_TRUE(unit->IsLoaded());
}

// An answer with neither an ad nor an error must still settle the request, or the unit would stay
// in OnAdLoading.
TEST_F(AdUnitsTest, AnEmptyLoadResultIsAFailure) {
  script("u-open", Answer::Empty);
  script("u-itt", Answer::Empty);
  auto open = std::make_shared<ZnSDK::Ad::AppOpen>(0, "u-open", false);
  auto itt = std::make_shared<ZnSDK::Ad::Interstitial>(0, "u-itt", false);
  open->RequestAd(log.handler());
  itt->RequestAd(log.handler());
  advance(1);
  EXPECT_EQ(open->AdLoadState(), AdState::OnAdFailedToLoad);
  EXPECT_EQ(itt->AdLoadState(), AdState::OnAdFailedToLoad);
  EXPECT_TRUE(hasInfo("App open ad failed to load."));
}

// The three full-screen units share one body; each row holds every text its unit must keep
// writing word for word, and what it does with the advertisements it no longer needs.
TEST_F(AdUnitsTest, EachFullScreenUnitKeepsItsOwnTextsAndDestroyRule) {
  using Level = engine::log::Level;
  // The full text of a scripted error. The interstitial and rewarded rows put it in their
  // load-failure lines, while the app-open row writes just the message part there.
  const std::string error7 = "Code: 7, Message: Internal error., Domain: ads.simulated";
  const std::string noAd = "Code: -1, Message: No ad., Domain: ads.simulated";
  const std::string error4 = "Code: 4, Message: Internal error., Domain: ads.simulated";
  struct Case {
    std::string name;
    std::function<std::shared_ptr<ZnSDK::Ad::AdBase>()> make;
    std::string unitId;
    // A load answered with an error, then one with neither an ad nor an error.
    Level failRawLevel;
    // The event joins the unit's number, the code and the message, with the space and the full
    // stop turned into underscores: number 3, code 7 and "Internal error." end in
    // Id_3_7_Internal_error_.
    std::string failRaw, failLine, failEvent, emptyRaw, emptyLine;
    // Just the start of the raw load line is kept, because the interstitial and rewarded lines go
    // on with a response id that changes from load to load.
    std::string loadedRawStart, loadedLine, checkLine;
    // The raw lines and step lines of a load, a show, a paid report, a click and the close.
    std::vector<std::string> raw, steps;
    std::string failedToOpenRaw, failedToShowLine;
    std::string destroyCall; // empty: the unit destroys nothing
  };
  // All units get the number 3, so their own lines can be found later by the ending Id:3. The rows
  // differ in more than wording: the interstitial has no paid step, the app-open unit logs failed
  // loads at info level, and the rewarded unit destroys nothing.
  std::vector<Case> cases{
      {"itt",
       [] { return std::make_shared<ZnSDK::Ad::Interstitial>(3, "u-itt", false); },
       "u-itt",
       Level::Error,
       "interstitial ad failed to load an ad with error : " + error7,
       "AD: Interstitial AdFailedToLoad with message: " + error7 + " Id:3",
       "AD_I_FL_Id_3_7_Internal_error_",
       "interstitial ad failed to load an ad with error : " + noAd,
       "AD: Interstitial AdFailedToLoad with message: " + noAd + " Id:3",
       "Interstitial ad loaded with response : { \"Response ID\": ",
       "AD: Interstitial AdLoaded, Id:3",
       "AD: Interstitial Check IsLoaded : True , Id:3",
       {"Interstitial ad paid 1500 USD.", "Interstitial ad recorded an impression.",
        "Interstitial ad was clicked.", "Interstitial ad full screen content opened.",
        "Interstitial ad full screen content closed."},
       {"AD: Interstitial AdOpening, Id:3", "AD: Interstitial AdDidRecordImpression, Id:3",
        "AD: Interstitial AdClosed, Id:3"},
       "Interstitial ad failed to open full screen content with error : " + error4,
       "AD: Interstitial FailedToShow, Id:3, Error: " + error4,
       "interstitial.destroy"},
      {"reward",
       [] { return std::make_shared<ZnSDK::Ad::Reward>(3, "u-rew", false); },
       "u-rew",
       Level::Error,
       "Rewarded ad failed to load an ad with error : " + error7,
       "AD: Reward AdFailedToLoad with message: " + error7 + " Id:3",
       "AD_R_FL_Id_3_7_Internal_error_",
       "Rewarded ad failed to load an ad with error : " + noAd,
       "AD: Reward AdFailedToLoad with message: " + noAd + " Id:3",
       "Rewarded ad loaded with response : { \"Response ID\": ",
       "AD: Reward AdLoaded, Id:3",
       "AD: Reward Check IsLoaded : True , Id:3",
       {"Rewarded ad paid 1500 USD.", "Rewarded ad recorded an impression.",
        "Rewarded ad was clicked.", "Rewarded ad full screen content opened.",
        "Rewarded ad full screen content closed."},
       {"AD: Reward AdOpening with message: Id:3", "AD: Reward AdDidRecordImpression, Id:3",
        "AD: Reward PaidEvent, Id:3", "AD: Reward UserEarnedReward, Id:3",
        "AD: Reward AdClosed, Id:3"},
       "Rewarded ad failed to open full screen content with error : " + error4,
       "AD: Reward AdFailedToShow with message: " + error4 + "Id:3",
       ""},
      {"appopen",
       [] { return std::make_shared<ZnSDK::Ad::AppOpen>(3, "u-open", false); },
       "u-open",
       Level::Info,
       "App open ad failed to load with error: Internal error.",
       "AD: OpenAd AdFailedToLoad with message: Internal error. Id:3",
       "AD_O_FL_Id_3_7_Internal_error_",
       "App open ad failed to load.",
       "AD: OpenAd AdFailedToLoad with message: No ad. Id:3",
       "App Open ad loaded. Please background the app and return.",
       "AD: Interstitial AdLoaded, Id:3",
       "AD: AppOpenAd Check IsLoaded : True , Id:3",
       {"App open ad paid 1500 USD.", "App open ad recorded an impression.",
        "App open ad was clicked.", "App open ad full screen content opened.",
        "App open ad full screen content closed."},
       {"AD: OpenAd AdOpening, Id:3", "AD: OpenAd AdDidRecordImpression, Id:3",
        "AD: OpenAd PaidEvent, Id:3", "AD: OpenAd AdClosed, Id:3"},
       "App open ad failed to open full screen content with error : " + error4,
       "AD: OpenAd FailedToShow, Id:3, Error: " + error4,
       "appopen.destroy"},
  };
  // Takes the level as an argument because the raw failure line is an error for two units and
  // plain information for the app-open one.
  auto count = [this](Level level, const std::string& line) {
    auto lines = logs.lines(level);
    return std::count(lines.begin(), lines.end(), line);
  };
  auto startsAnInfoLine = [this](const std::string& start) {
    for (auto& line : infoLines())
      if (line.rfind(start, 0) == 0) return true;
    return false;
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    client().reset();
    // Most lines must appear exactly once, so what the previous row wrote has to go first.
    logs.clear();
    auto unit = c.make();
    engine::AdUnitScript s;
    s.answer = Answer::Error;
    s.errorCode = 7;
    script(c.unitId, s);
    unit->RequestAd(log.handler());
    advance(1);
    EXPECT_EQ(count(c.failRawLevel, c.failRaw), 1);
    EXPECT_EQ(countInfo(c.failLine), 1);
    // The second failure has no scripted error, so the texts carry code -1 and "No ad." in place
    // of code 7, or, for the app-open raw line, no reason at all.
    script(c.unitId, Answer::Empty);
    unit->RequestAd(log.handler());
    advance(1);
    EXPECT_EQ(count(c.failRawLevel, c.emptyRaw), 1);
    EXPECT_EQ(countInfo(c.emptyLine), 1);
    settle();
    EXPECT_TRUE(hasEvent(c.failEvent));

    // Starts from a fresh script so that the error answer and code 7 do not carry over into the
    // load that must succeed.
    s = engine::AdUnitScript();
    s.paidMicros = 1500;
    s.click = true;
    script(c.unitId, s);
    unit->RequestAd(log.handler());
    advance(1);
    EXPECT_TRUE(startsAnInfoLine(c.loadedRawStart));
    EXPECT_EQ(countInfo(c.loadedLine), 1);
    // Off the loaded state, the unit asks the advertisement it holds.
    unit->set_AdLoadState(AdState::OnAdTimeOutLoad);
    // With the state moved off OnAdLoaded, a true result has to come from the ad itself, and
    // asking it is what writes the check line.
    EXPECT_TRUE(unit->IsLoaded());
    EXPECT_EQ(countInfo(c.checkLine), 1);
    unit->Show("P");
    advance(3);
    for (auto& line : c.raw) EXPECT_EQ(countInfo(line), 1) << line;
    for (auto& line : c.steps) EXPECT_EQ(countInfo(line), 1) << line;
    // Every step line of the unit is in the row: a paid or reward step of another format
    // would show here.
    int unitSteps = 0;
    // Counts step lines by their key words and the ending Id:3, which the raw network lines do not
    // have. The rows expect 3, 5 and 4 of them, so an extra step in an unlisted format makes the
    // count too high.
    for (auto& line : infoLines())
      if (line.ends_with("Id:3") && (line.find("Opening") != std::string::npos ||
                                     line.find("Impression") != std::string::npos ||
                                     line.find("PaidEvent") != std::string::npos ||
                                     line.find("EarnedReward") != std::string::npos ||
                                     line.find("AdClosed") != std::string::npos))
        ++unitSteps;
    EXPECT_EQ(unitSteps, static_cast<int>(c.steps.size()));

    // Changes the script of the successful round, so this load still succeeds and the error with
    // code 4 comes at the show.
    s.failToShow = true;
    s.errorCode = 4;
    script(c.unitId, s);
    unit->RequestAd(log.handler());
    advance(1);
    unit->Show("P");
    advance(1);
    // A refused show leaves two lines, the raw one at error level and the unit's own at info
    // level.
    EXPECT_EQ(count(Level::Error, c.failedToOpenRaw), 1);
    EXPECT_EQ(countInfo(c.failedToShowLine), 1);

    // Each of the last two requests forgot the advertisement shown before it: destroyed 5 s
    // later, or kept.
    unit->RequestAd(log.handler());
    // Six seconds take the last dropped ad past its 5 s delay; the one dropped a request earlier
    // is past it too.
    advance(6);
    // Counts destroy calls of whatever kind. The total is 2 where the unit destroys: the ad that
    // was shown and closed, and the one whose show failed. The two failed loads at the start left
    // no ad to destroy.
    size_t destroyed = 0;
    for (auto& call : client().calls())
      if (call.find(".destroy") != std::string::npos) ++destroyed;
    EXPECT_EQ(destroyed, c.destroyCall.empty() ? 0u : 2u);
    // With the total already fixed at 2, finding two calls of the unit's own kind rules out a
    // destroy sent to another format.
    if (!c.destroyCall.empty()) {
      EXPECT_EQ(calls(c.destroyCall).size(), 2u);
    }
  }
}

} // namespace
