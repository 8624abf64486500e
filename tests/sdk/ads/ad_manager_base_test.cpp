/*
 * Tests the managers that hold a chain of ad units per format: how the chain is built and
 * numbered, when a request is let through, how a failure or time-out passes on to the next unit,
 * and when a new load follows a close or a timer. Most tests script the answers by unit id, build
 * a manager, mark it as started and then move the clock. Managers read their unit ids from the
 * shared config while being built, so ids have to be set before the constructor runs.
 */
#include "sdk/ads/ad_manager_base.h"

#include "sdk/ads/ad_mgr.h"

#include "sdk/ads/app_open_manager.h"
#include "sdk/ads/banner_manager_base.h"
#include "sdk/ads/interstitial.h"
#include "sdk/ads/interstitial_manager_base.h"
#include "sdk/ads/reward_manager_base.h"
#include "tests/sdk/ads/ads_fixture.h"

namespace {

using namespace ads::testing;
using ZnSDK::Ad::InterstitialManager;

class AdManagerTest : public AdsTest {
protected:
  void SetUp() override {
    AdsTest::SetUp();
    config().set_r_InterstitialAdID1("i1");
    config().set_r_InterstitialAdID2("i2");
    config().set_r_RewardedAdID1("r1");
    config().set_r_BannerID1("b1");
  }
  // The started flag is set by hand because no AdMgr start runs in these tests; with false the
  // manager refuses its requests.
  std::shared_ptr<InterstitialManager> interstitials(bool inited = true) {
    auto m = std::make_shared<InterstitialManager>(false, true, false);
    m->set_IsInited(inited);
    return m;
  }
};

// The second interstitial is numbered 2, not 1, when it follows the first, but 0 when it stands
// alone. The log line checked at the end shows its position in the chain instead, hence AdId:1 for
// the unit numbered 2.
TEST_F(AdManagerTest, ChainsAreBuiltFromTheNonEmptyIdsAndNumbered) {
  struct Case {
    std::string id1, id2;
    std::vector<int> numbers;
  };
  for (auto& c :
       {Case{"", "i2", {0}}, Case{"i1", "i2", {0, 2}}, Case{"i1", "", {0}}, Case{"", "", {}}}) {
    config().set_r_InterstitialAdID1(c.id1);
    config().set_r_InterstitialAdID2(c.id2);
    auto m = interstitials();
    std::vector<int> numbers;
    for (auto& ad : m->AdList()) numbers.push_back(ad->Id());
    EXPECT_EQ(numbers, c.numbers) << c.id1 << "," << c.id2;
    if (m->AdList().size() == 2) {
      EXPECT_EQ(m->AdList()[0]->NextAd(), m->AdList()[1].get());
      EXPECT_EQ(m->AdList()[1]->NextAd(), nullptr);
    }
  }
  EXPECT_TRUE(hasInfo("AD: Interstitial, AdId:1, AdUnitId: i2"));
}

// A unit hands over to the next one on failure or after its 90 s time-out, and only once: an
// answer at 100 s triggers no further load, though a late fill still counts as loaded. At the end
// of the chain a failure stops the requests, while a time-out repeats the last unit. In that case
// i2 is asked at 0.5 s and again near 90.5 and 180.5 s, which makes three loads within 200 s.
TEST_F(AdManagerTest, FallbackChainOverScriptedAnswers) {
  struct Case {
    std::string name;
    engine::AdUnitScript first, second;
    double runFor;
    std::vector<std::string> loads;
    int loadedId; // -1: nothing loaded
  };
  auto answer = [](Answer a, double latency = 0.5) {
    engine::AdUnitScript s;
    s.answer = a;
    s.latency = latency;
    return s;
  };
  std::vector<Case> cases{
      {"first fills", answer(Answer::Fill), answer(Answer::Fill), 10, {"i1"}, 0},
      {"no fill, then fill", answer(Answer::NoFill), answer(Answer::Fill), 10, {"i1", "i2"}, 2},
      {"both fail", answer(Answer::NoFill), answer(Answer::Error), 200, {"i1", "i2"}, -1},
      {"first silent past the time-out",
       answer(Answer::Silence),
       answer(Answer::Fill),
       100,
       {"i1", "i2"},
       2},
      {"the last unit is asked again after each time-out",
       answer(Answer::Error),
       answer(Answer::Silence),
       200,
       {"i1", "i2", "i2", "i2"},
       -1},
      {"a late failure after the fallback asks nothing more",
       answer(Answer::NoFill, 100),
       answer(Answer::NoFill),
       200,
       {"i1", "i2"},
       -1},
      {"a late fill after the fallback is kept",
       answer(Answer::Fill, 100),
       answer(Answer::NoFill),
       200,
       {"i1", "i2"},
       0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The loads are compared as a whole list, so each case starts from a reset client and sets its
    // scripts after that.
    client().reset();
    script("i1", c.first);
    script("i2", c.second);
    auto m = interstitials();
    m->RequestAd();
    advance(c.runFor);
    std::vector<std::string> loads;
    // "interstitial.load " is 18 characters long, so what remains is the unit id.
    for (auto& call : calls("interstitial.load")) loads.push_back(call.substr(18));
    EXPECT_EQ(loads, c.loads);
    ZnSDK::Ad::IAd* loaded = m->TopLoadedAdAndNotSelfAd();
    EXPECT_EQ(loaded ? loaded->Id() : -1, c.loadedId);
  }
}

// When i1 fails at 1 s the fallback reaches i2 and logs it, but i2 is still loading from its own
// request, so the network sees no second load for it.
TEST_F(AdManagerTest, ANextUnitAlreadyLoadingIsNotAskedAgain) {
  script("i1", Answer::NoFill, 1);
  script("i2", Answer::Silence);
  auto m = interstitials();
  m->RequestAd();
  // The second unit is asked on its own before the first one fails.
  m->AdList()[1]->RequestAd([](AdState, ZnSDK::Ad::IAd*) {});
  advance(2);
  EXPECT_EQ(calls("interstitial.load i2").size(), 1u);
  EXPECT_TRUE(hasInfo("AD: RequestAd Next Ad, Next Ad Id: 2, ADType: Itt"));
}

TEST_F(AdManagerTest, RequestsBeforeTheStartAreRefusedAndCounted) {
  auto m = interstitials(false);
  m->RequestAd();
  EXPECT_TRUE(calls("interstitial.load").empty());
  EXPECT_TRUE(hasInfo("AD: RequestAd Ad Is Not Inited , ADType: Itt"));
  settle();
  EXPECT_TRUE(hasEvent("AD_Itt_Shd_RequestAd_AdNoInited"));
  EXPECT_TRUE(hasEvent("AD_Itt_Shd_RequestAd_AdNoInited_None"));
}

// The second request meets a unit still loading and the third, at 4 s, one that filled at 3 s;
// both are refused, so a single load goes out.
TEST_F(AdManagerTest, CanRequestIsFalseWhileAUnitLoadsOrIsLoaded) {
  script("i1", Answer::Fill, 3);
  auto m = interstitials();
  m->RequestAd();
  logs.clear();
  m->RequestAd();
  EXPECT_TRUE(hasInfo("AD: IsCanRequestAd: False，ADType: Itt"));
  advance(4);
  m->RequestAd();
  EXPECT_EQ(calls("interstitial.load").size(), 1u);
  EXPECT_TRUE(hasEvent("AD_Itt_CanRequestAd_False"));
}

// NoFill leaves the unit neither loading nor loaded, so only the cooldown can refuse the request
// at 10 s. The one at about 31 s passes although the refused one was just 21 s earlier: a refusal
// does not restart the cooldown.
TEST_F(AdManagerTest, BannerCooldownRefusesARequestWithinThirtySeconds) {
  script("b1", Answer::NoFill);
  auto m = std::make_shared<ZnSDK::Ad::BannerManager>(false, engine::AdSize::Banner,
                                                      engine::AdPosition::Bottom, true, false);
  m->set_IsInited(true);
  m->RequestAd();
  advance(10);
  logs.clear();
  m->RequestAd();
  EXPECT_EQ(infoLines(), std::vector<std::string>{"AD: RequestCDTime: 30，ADType: Banner"});
  frames(1);
  EXPECT_TRUE(events().empty());
  advance(21);
  m->RequestAd();
  EXPECT_EQ(calls("banner.load").size(), 2u);
}

TEST_F(AdManagerTest, ShowWithNothingLoadedReportsNoAdBeforeReturningAndRequests) {
  script("i1", Answer::Silence);
  auto m = interstitials();
  StateLog log;
  m->ShowAd(log.handler(), "Pos", false);
  ASSERT_FALSE(log.states.empty());
  EXPECT_EQ(log.states.front(), AdState::OnNoAdLoaded);
  EXPECT_EQ(log.ids.front(), -1);
  EXPECT_EQ(calls("interstitial.load").size(), 1u);
  EXPECT_TRUE(hasInfo("AD: Cur Show Ad is Null And Request Ad, ADType: Itt"));
}

// The load state is overwritten by hand so that nothing counts as loaded while CurShowedAd stays
// set. Waiting 40 s rules out the 30 s cooldown as the reason for the missing load.
TEST_F(AdManagerTest, ABannerAlreadyShownAndNothingLoadedAsksNothing) {
  auto m = std::make_shared<ZnSDK::Ad::BannerManager>(true, engine::AdSize::Banner,
                                                      engine::AdPosition::Bottom, true, false);
  m->set_IsInited(true);
  m->RequestAd();
  advance(1);
  ASSERT_NE(m->CurShowedAd(), nullptr);
  m->AdList()[0]->set_AdLoadState(AdState::OnAdClosed);
  StateLog log;
  advance(40); // past the cooldown
  m->ShowAd(log.handler(), "Menu", false);
  EXPECT_TRUE(log.states.empty());
  EXPECT_EQ(calls("banner.load").size(), 1u);
}

// With the table 30, 30, 60 the waits after the first request are 30, 60, 60 and 60 s: the first
// entry is used up by the request at 5 s, and the last one repeats. A wait ends on the first 5 s
// pass beyond its threshold, so the requests fall near 5, 40, 105, 170 and 235 s, which is why 240
// s gives exactly five.
TEST_F(AdManagerTest, IntervalLoaderWaitsAlongItsTableWhileRequestsFail) {
  script("i1", Answer::NoFill);
  script("i2", Answer::NoFill);
  auto m = interstitials();
  m->set_LoadTimes({30, 30, 60});
  auto* host = ZnSDK::Ad::AdMgr::Instance();
  double start = now();
  engine::start(*host, m->StartTimeLoadAd(5));
  std::vector<double> at;
  size_t seen = 0;
  while (now() - start < 240) {
    frames(1);
    size_t n = calls("interstitial.load i1").size();
    if (n > seen) at.push_back(now());
    seen = n;
  }
  // The first pass asks at once; then each request waits past the next entry, tested every 5 s.
  ASSERT_EQ(at.size(), 5u);
  EXPECT_NEAR(at[0] - start, 5, 0.1);
  std::vector<double> thresholds{30, 60, 60, 60};
  for (size_t i = 1; i < at.size(); ++i) {
    EXPECT_GT(at[i] - at[i - 1], thresholds[i - 1]) << i;
    EXPECT_LT(at[i] - at[i - 1], thresholds[i - 1] + 5.1) << i;
  }
  // After a load the index starts again from the first entry.
  script("i1", Answer::Fill);
  // 70 s is more than the longest wait of 60 s plus one pass of 5 s, so another request is sure to
  // fall within it and fill.
  advance(70);
  EXPECT_TRUE(m->IsLoaded());
  EXPECT_TRUE(hasInfo("AD: TimeLoadAd Loaded Ad, AdType: Itt"));
}

// The loop below runs until the manager logs the close, which makes the close the zero point for
// the reload delay. An interstitial or app-open ad has its new load out by then; a reward has none
// after 1.9 s and one after 2.1 s.
TEST_F(AdManagerTest, ReloadAfterCloseIsImmediateForInterstitialsAndTwoSecondsLaterForRewards) {
  struct Case {
    std::string name;
    std::string loadCall;
    std::function<std::shared_ptr<ZnSDK::Ad::AdManagerBase>()> make;
  };
  std::vector<Case> cases{
      {"interstitial", "interstitial.load",
       [] { return std::make_shared<InterstitialManager>(false, true, false); }},
      {"reward", "rewarded.load",
       [] { return std::make_shared<ZnSDK::Ad::RewardManager>(false, true, false); }},
      // The app-open manager carries the interstitial's type and reloads at once as well.
      {"appopen", "appopen.load", [] {
         ZnSDK::Config::SDKConfig::Instance().set_r_OpenAdID1("o1");
         return std::make_shared<AppOpenManager>(false, true, false);
       }}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    logs.clear();
    auto m = c.make();
    m->set_IsInited(true);
    m->RequestAd();
    advance(1);
    size_t loadsBeforeTheShow = calls(c.loadCall).size();
    m->ShowAd(nullptr, "P", false);
    // Wait until the ad has closed.
    while (!hasInfo("AD: AdClosed and Request First Ad, Ad Id: 0, ADType: " +
                    ZnSDK::Ad::ToString(m->ADType())))
      frames(1);
    bool reward = c.name == "reward";
    // An immediate reload goes out within the close itself.
    EXPECT_EQ(calls(c.loadCall).size(), loadsBeforeTheShow + (reward ? 0 : 1));
    // Takes the immediate reload back out of the count, so that for all three formats the final
    // check can ask for one load more than before the close.
    size_t before = calls(c.loadCall).size() - (reward ? 0 : 1);
    advance(reward ? 1.9 : 0.05);
    EXPECT_EQ(calls(c.loadCall).size(), before + (reward ? 0 : 1));
    advance(0.2);
    EXPECT_EQ(calls(c.loadCall).size(), before + 1);
  }
}

TEST_F(AdManagerTest, EachFormatKeepsItsTypeCooldownTableAndUnitNumbers) {
  using ZnSDK::Ad::ADType;
  config().set_r_InterstitialAdID2("i2");
  config().set_r_RewardedAdID2("r2");
  config().set_r_BannerID2_1("b2");
  config().set_r_OpenAdID1("o1");
  // The waits, in seconds, that the interval loader steps through for each format; the app-open
  // manager shares the interstitial table.
  const std::vector<float> banner{30, 30, 60}, itt{20, 30, 30, 30, 30, 60}, reward{30, 60};
  struct Case {
    std::string name;
    std::function<std::shared_ptr<ZnSDK::Ad::AdManagerBase>()> make;
    ADType type;
    float cooldown;
    std::vector<float> table;
    // Kept apart from the manager's type because they differ for app-open: the manager reports Itt
    // while its units report OpenAd.
    ADType unitType;
    std::vector<int> numbers;
    // The AdId in this line is the unit's place in the chain, not its number: the second
    // interstitial manager's unit is numbered 1 but logged as AdId:0.
    std::string lastBuildLine;
  };
  std::vector<Case> cases{
      {"banner",
       [] {
         return std::make_shared<ZnSDK::Ad::BannerManager>(false, engine::AdSize::Banner,
                                                           engine::AdPosition::Bottom, true, false);
       },
       ADType::Banner,
       30,
       banner,
       ADType::Banner,
       {0},
       "AD: Banner, AdId:0, AdUnitId: b1"},
      {"banner 2",
       [] {
         return std::make_shared<ZnSDK::Ad::BannerManager2>(
             false, engine::AdSize::Banner, engine::AdPosition::Bottom, true, false);
       },
       ADType::Banner,
       30,
       banner,
       ADType::Banner,
       {0},
       "AD: Banner, AdId:0, AdUnitId: b2"},
      {"interstitial",
       [] { return std::make_shared<InterstitialManager>(false, true, false); },
       ADType::Itt,
       0,
       itt,
       ADType::Itt,
       {0, 2},
       "AD: Interstitial, AdId:1, AdUnitId: i2"},
      {"interstitial 2",
       [] { return std::make_shared<ZnSDK::Ad::InterstitialManager2>(false, true, false); },
       ADType::Itt,
       0,
       itt,
       ADType::Itt,
       {1},
       "AD: Interstitial, AdId:0, AdUnitId: i2"},
      {"reward",
       [] { return std::make_shared<ZnSDK::Ad::RewardManager>(false, true, false); },
       ADType::Reward,
       0,
       reward,
       ADType::Reward,
       {0, 1},
       "AD: Reward, AdId:1, AdUnitId: r2"},
      {"reward 2",
       [] { return std::make_shared<ZnSDK::Ad::RewardManager2>(false, true, false); },
       ADType::Reward,
       0,
       reward,
       ADType::Reward,
       {0},
       "AD: Reward, AdId:0, AdUnitId: r2"},
      {"appopen",
       [] { return std::make_shared<AppOpenManager>(false, false, false); },
       ADType::Itt,
       0,
       itt,
       ADType::OpenAd,
       {0},
       "AD: OpenAd, AdId:0, AdUnitId: o1"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    logs.clear();
    auto m = c.make();
    EXPECT_EQ(m->ADType(), c.type);
    EXPECT_EQ(m->RequestAdCDTime(), c.cooldown);
    EXPECT_EQ(m->LoadTimes(), c.table);
    std::vector<int> numbers;
    for (auto& ad : m->AdList()) {
      numbers.push_back(ad->Id());
      EXPECT_EQ(ad->ADType(), c.unitType);
    }
    EXPECT_EQ(numbers, c.numbers);
    ASSERT_FALSE(infoLines().empty());
    EXPECT_EQ(infoLines().back(), c.lastBuildLine);
  }
}

// The loader's first pass is due at 5 s and the manager goes at 2 s. With the manager alive, the
// pass logs once and the loader keeps running; without it, the loader wakes, logs nothing and
// finishes.
TEST_F(AdManagerTest, AManagerGoneDuringTheIntervalLoadersWaitEndsTheLoaderQuietly) {
  script("i1", Answer::NoFill);
  for (bool gone : {false, true}) {
    SCOPED_TRACE(gone);
    logs.clear();
    auto m = interstitials();
    engine::Seq loader = engine::start(*ZnSDK::Ad::AdMgr::Instance(), m->StartTimeLoadAd(5));
    advance(2);
    ASSERT_FALSE(loader.isDone());
    // This drops the test's only reference. A loader that held a shared pointer of its own would
    // keep the manager alive, and the checks below would fail.
    if (gone) m.reset();
    advance(4);
    EXPECT_EQ(countInfo("AD: TimeLoadAd AdType: Itt"), gone ? 0 : 1);
    EXPECT_EQ(loader.isDone(), gone);
    engine::stop(loader);
  }
}

} // namespace
