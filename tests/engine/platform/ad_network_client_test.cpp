/*
 * Drives the simulated ad service through its load, show and close cycle and compares the
 * callbacks and the recorded calls with exact lists. A test sets a script for an ad unit, starts a
 * load and then advances the world's clock, because answers come only once their scripted latency
 * has passed. Callbacks arrive off the main thread unless the service is told otherwise. The
 * script and the service's record of calls live in the service, and a world reset clears them.
 */
#include "engine/platform/ad_network_client.h"

#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "tests/engine/content/content_folder.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine {
namespace {

// What the callbacks saw, with whether each arrived on the main thread.
struct Seen {
  std::vector<std::string> events;
  // Stays true once set, so a single callback on the main thread is enough to fail a check made at
  // the end.
  bool anyOnMain = false;
  void add(const std::string& e) {
    events.push_back(e);
    if (Application::isMainThread()) anyOnMain = true;
  }
};

class AdNetworkClientTest : public testing::WorldTest {
protected:
  AdNetworkClient& ads() { return World::get().service<AdNetworkClient>(); }
  void advance(double seconds) { world().advance(seconds); }
  // Works for any ad type with these five callbacks, here rewarded, interstitial and banner. The
  // lambdas hold a reference to seen, so it must live as long as the ad can still raise events.
  template <class Ad> void watch(Ad& ad, Seen& seen) {
    ad.onOpened = [&] { seen.add("opened"); };
    ad.onClosed = [&] { seen.add("closed"); };
    ad.onImpression = [&] { seen.add("impression"); };
    ad.onClicked = [&] { seen.add("clicked"); };
    ad.onPaid = [&](const AdValue& v) {
      seen.add("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
    };
  }
};

TEST_F(AdNetworkClientTest, RewardedLoadShowRewardArrivesOffTheMainThread) {
  Seen seen;
  ads().initialize([&](const AdInitStatus&) { seen.add("init"); });
  AdUnitScript s;
  s.paidMicros = 1500;
  ads().setScript("reward-unit", s);
  std::shared_ptr<RewardedAd> ad;
  // The extra parameter shows up in the recorded call as npa=1, which proves that the request
  // reached the service.
  RewardedAd::load("reward-unit", AdRequest{{{"npa", "1"}}},
                   [&](std::shared_ptr<RewardedAd> loaded, std::optional<AdError> error) {
                     seen.add(error ? "failed" : "loaded");
                     ad = loaded;
                   });
  // The default latency lies between this 0.1 s and the 0.6 s reached by the next call.
  advance(0.1);
  EXPECT_TRUE(seen.events.empty()) << "answers wait for their latency";
  advance(0.5);
  ASSERT_TRUE(ad);
  EXPECT_TRUE(ad->canShow());
  EXPECT_FALSE(ad->responseInfo().responseId.empty());
  watch(*ad, seen);
  ad->show([&](const AdReward& r) {
    seen.add("reward " + r.type + " " + std::to_string(int(r.amount)));
  });
  // An ad can be shown once, and it is used up by the call itself, before any callback has run.
  EXPECT_FALSE(ad->canShow());
  advance(0.1);
  advance(1.0);
  // The order is part of the contract: the reward comes before the close, and the paid event
  // follows the impression because the script sets an amount.
  EXPECT_EQ(seen.events, (std::vector<std::string>{"init", "loaded", "opened", "impression",
                                                   "paid 1500 USD", "reward coins 1", "closed"}));
  EXPECT_FALSE(seen.anyOnMain);
  EXPECT_TRUE(ads().isInitialized());
  // Only calls a game would make are recorded; setting the script leaves no entry.
  auto calls = ads().calls();
  EXPECT_EQ(calls, (std::vector<std::string>{"initialize", "rewarded.load reward-unit npa=1",
                                             "rewarded.show reward-unit"}));
}

TEST_F(AdNetworkClientTest, LoadAnswersByScript) {
  struct Case {
    AdUnitScript::Answer answer;
    std::string expected;
  };
  const Case cases[] = {
      {AdUnitScript::Answer::Fill, "ad"},
      {AdUnitScript::Answer::NoFill, "error 3 No fill."},
      {AdUnitScript::Answer::Error, "error 2 Network error."},
      {AdUnitScript::Answer::Silence, "nothing"},
      {AdUnitScript::Answer::Empty, "null"},
  };
  for (const Case& c : cases) {
    world().resetForTest();
    AdUnitScript s;
    s.answer = c.answer;
    // Set for each case but used by Error alone: NoFill must bring its own code 3 and text in
    // spite of these values.
    s.errorCode = 2;
    s.errorMessage = "Network error.";
    ads().setScript("itt", s);
    // Keeps this value if the callback never runs, which tells Silence apart from Empty, where the
    // callback runs with neither an ad nor an error.
    std::string got = "nothing";
    InterstitialAd::load(
        "itt", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) {
          got = e ? "error " + std::to_string(e->code) + " " + e->message : (ad ? "ad" : "null");
        });
    advance(5);
    EXPECT_EQ(got, c.expected) << c.expected;
  }
}

TEST_F(AdNetworkClientTest, LateAnswerArrivesAfterItsDelayOnly) {
  AdUnitScript s;
  s.latency = 100;
  ads().setScript("late", s);
  bool answered = false;
  AppOpenAd::load("late", AdOrientation::Landscape, {}, [&](auto, auto) { answered = true; });
  // 95 s is short of the 100 s latency and the 6 s below take the clock to 101, so the answer has
  // to fall between the two checks.
  advance(95);
  EXPECT_FALSE(answered);
  advance(6);
  EXPECT_TRUE(answered);
}

TEST_F(AdNetworkClientTest, EarlyCloseGivesNoRewardAndASecondShowFails) {
  AdUnitScript s;
  s.close = AdUnitScript::Close::BeforeReward;
  ads().setScript("r", s);
  std::shared_ptr<RewardedAd> ad;
  RewardedAd::load("r", {}, [&](auto loaded, auto) { ad = loaded; });
  advance(1);
  ASSERT_TRUE(ad);
  Seen seen;
  watch(*ad, seen);
  ad->onFailedToOpen = [&](const AdError& e) {
    seen.add("failedToOpen " + std::to_string(e.code));
  };
  ad->show([&](const AdReward&) { seen.add("reward"); });
  advance(2);
  // The same ad again, now used up. It must report code 1 through onFailedToOpen, with no second
  // opening and no reward.
  ad->show([&](const AdReward&) { seen.add("reward"); });
  advance(0.1);
  EXPECT_EQ(seen.events,
            (std::vector<std::string>{"opened", "impression", "closed", "failedToOpen 1"}));
}

TEST_F(AdNetworkClientTest, ScriptedShowFailure) {
  AdUnitScript s;
  // The load still succeeds; the failure comes at show() and replaces the whole run of opened,
  // impression and closed. It carries the scripted code 9.
  s.failToShow = true;
  s.errorCode = 9;
  ads().setScript("itt", s);
  std::shared_ptr<InterstitialAd> ad;
  InterstitialAd::load("itt", {}, [&](auto loaded, auto) { ad = loaded; });
  advance(1);
  ASSERT_TRUE(ad);
  Seen seen;
  watch(*ad, seen);
  ad->onFailedToOpen = [&](const AdError& e) {
    seen.add("failedToOpen " + std::to_string(e.code));
  };
  ad->show();
  advance(2);
  EXPECT_EQ(seen.events, (std::vector<std::string>{"failedToOpen 9"}));
}

TEST_F(AdNetworkClientTest, BannerLifecycleAndRefresh) {
  AdUnitScript s;
  s.refreshSeconds = 30;
  s.paidMicros = 10;
  ads().setScript("banner", s);
  auto banner = BannerView::create("banner", AdSize::MediumRectangle, AdPosition::Top);
  Seen seen;
  watch(*banner, seen);
  banner->onLoaded = [&] { seen.add("loaded"); };
  banner->loadAd(AdRequest{{{"npa", "1"}}});
  // Showing before the load has answered is allowed, and the banner counts as visible at once.
  banner->show();
  EXPECT_TRUE(banner->isVisible());
  advance(1);
  // The first load is answered within the first second, so the refresh 30 s after it falls inside
  // this span and adds the second "loaded".
  advance(30);
  banner->hide();
  EXPECT_FALSE(banner->isVisible());
  banner->destroy();
  // Long enough for two more refreshes at 30 s each; after destroy() none may arrive.
  advance(60);
  EXPECT_EQ(seen.events,
            (std::vector<std::string>{"loaded", "impression", "paid 10 USD", "loaded"}));
  EXPECT_FALSE(seen.anyOnMain);
  // The refresh is the service's own doing and adds no second banner.load.
  EXPECT_EQ(ads().calls(),
            (std::vector<std::string>{"banner.create banner mediumRectangle top",
                                      "banner.load banner npa=1", "banner.show banner",
                                      "banner.hide banner", "banner.destroy banner"}));
}

TEST_F(AdNetworkClientTest, BannerFailureCarriesCodeAndFullText) {
  AdUnitScript s;
  s.answer = AdUnitScript::Answer::NoFill;
  ads().setScript("b", s);
  auto banner = BannerView::create("b", AdSize::Banner, AdPosition::Bottom);
  std::string text;
  banner->onFailedToLoad = [&](const AdError& e) { text = e.toString(); };
  banner->loadAd({});
  advance(1);
  EXPECT_EQ(text, "Code: 3, Message: No fill., Domain: ads.simulated");
}

TEST_F(AdNetworkClientTest, DroppedAdGetsNoCallbacks) {
  bool answered = false;
  {
    // The inner scope drops the banner while its load is pending. The flag lives outside it, so a
    // late callback would be seen as a failure.
    auto banner = BannerView::create("b", AdSize::Banner, AdPosition::Bottom);
    banner->onLoaded = [&] { answered = true; };
    banner->loadAd({});
  }
  advance(1);
  EXPECT_FALSE(answered);
}

TEST_F(AdNetworkClientTest, InspectorAndMainThreadOption) {
  // Turns the usual delivery round. onMain starts false, so the check passes only if the callback
  // really ran on the main thread.
  ads().setRaiseEventsOnMainThread(true);
  ads().setInspectorError(AdError{4, "Inspector failed."});
  std::optional<AdError> closedWith;
  bool onMain = false;
  ads().openInspector([&](std::optional<AdError> e) {
    closedWith = e;
    onMain = Application::isMainThread();
  });
  advance(1);
  ASSERT_TRUE(closedWith);
  EXPECT_EQ(closedWith->code, 4);
  EXPECT_TRUE(onMain);
}

TEST_F(AdNetworkClientTest, ScriptFromAFile) {
  testing::ContentFolder scratch;
  auto path = scratch.root() + "/ads-script.json";
  ASSERT_TRUE(Files::writeAllText(path, R"({"default": {"latency": 2},
    "units": {"dead": {"answer": "error", "errorCode": 7, "errorMessage": "Boom."}}})"));
  ASSERT_TRUE(ads().loadScript(path));
  // A unit the file does not name gets the file's default entry.
  EXPECT_EQ(ads().script("any").latency, 2);
  EXPECT_EQ(ads().script("dead").answer, AdUnitScript::Answer::Error);
  EXPECT_EQ(ads().script("dead").errorCode, 7);
  EXPECT_EQ(ads().script("dead").latency, 2) << "units start from the default";

  // Starts after the good file was read, so the two errors counted below belong to the two bad
  // files, one each.
  testing::LogCapture log;
  // Valid JSON with an unknown answer value: the whole file is refused and the scripts from the
  // earlier file stay in force.
  ASSERT_TRUE(Files::writeAllText(path, R"({"units": {"x": {"answer": "maybe"}}})"));
  EXPECT_FALSE(ads().loadScript(path));
  EXPECT_EQ(ads().script("dead").errorCode, 7) << "a bad file changes nothing";
  ASSERT_TRUE(Files::writeAllText(path, "not json"));
  EXPECT_FALSE(ads().loadScript(path));
  EXPECT_EQ(log.errors().size(), 2u);
  std::filesystem::remove(path);
}

TEST_F(AdNetworkClientTest, ResetForgetsScriptsCallsAndPendingAnswers) {
  AdUnitScript s;
  s.answer = AdUnitScript::Answer::NoFill;
  ads().setScript("u", s);
  bool answered = false;
  InterstitialAd::load("u", {}, [&](auto, auto) { answered = true; });
  // Resets while the load is still waiting. The pending answer must be dropped with the script, or
  // it would reach a test that never asked for it.
  world().resetForTest();
  advance(2);
  EXPECT_FALSE(answered);
  EXPECT_TRUE(ads().calls().empty());
  EXPECT_EQ(ads().script("u").answer, AdUnitScript::Answer::Fill);
}

} // namespace
} // namespace engine
