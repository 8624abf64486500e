/*
 * Checks the simulated analytics, review, tracking, social and attribution services, which record
 * what they are told and answer with what the test scripted. Requests with a callback or an
 * operation finish only when the world advances, so the tests look once before the step and once
 * after it. Other calls, such as logging an event, take effect at once and are read back from the
 * service. A world reset must empty these records, including those reached through static
 * functions.
 */
#include "engine/platform/analytics_client.h"

#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/platform/attribution_client.h"
#include "engine/platform/game_analytics_client.h"
#include "engine/platform/review_client.h"
#include "engine/platform/social_client.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine {
namespace {

class AnalyticsClientTest : public testing::WorldTest {
protected:
  AnalyticsClient& analytics() { return World::get().service<AnalyticsClient>(); }
};

TEST_F(AnalyticsClientTest, DependencyCheckCompletesOffTheMainThreadWithTheScriptedStatus) {
  struct Case {
    DependencyStatus status;
    std::string name;
  };
  for (auto [status, name] : {Case{DependencyStatus::Available, "Available"},
                              Case{DependencyStatus::UnavailableMissing, "UnavailableMissing"}}) {
    world().resetForTest();
    analytics().setDependencyStatus(status);
    std::optional<DependencyStatus> got;
    // Starts true, so only a callback that ran off the main thread can turn it false.
    bool onMain = true;
    analytics().checkDependencies([&](DependencyStatus s) {
      got = s;
      onMain = Application::isMainThread();
    });
    // The callback must not run inside the call; it waits for the clock to advance.
    EXPECT_FALSE(got);
    world().advance(0.2);
    ASSERT_TRUE(got) << name;
    EXPECT_EQ(*got, status);
    EXPECT_EQ(dependencyStatusName(*got), name);
    EXPECT_FALSE(onMain);
  }
}

TEST_F(AnalyticsClientTest, EventsAreRecordedWithTheirParameters) {
  analytics().setCollectionEnabled(true);
  analytics().setSessionTimeout(30 * 60);
  EXPECT_TRUE(analytics().collectionEnabled());
  // The timeout is held in seconds: 30 * 60 = 1800.
  EXPECT_EQ(analytics().sessionTimeout(), 1800);
  analytics().logEvent("InitSDK");
  analytics().logEvent("level", "score", 3);
  analytics().logEvent("level", "ratio", 0.5);
  analytics().logEvent("level", "map", std::string("map1"));
  analytics().logEvent("multi", {{"a", 1LL}, {"b", std::string("x")}});
  std::vector<std::string> got;
  for (auto& e : analytics().events()) got.push_back(e.toString());
  // Numbers keep their type in the text: the integer 3 prints as 3, while the floating 0.5 prints
  // with six decimals. Several parameters appear in the order given.
  EXPECT_EQ(got, (std::vector<std::string>{"InitSDK", "level(score=3)", "level(ratio=0.500000)",
                                           "level(map=map1)", "multi(a=1, b=x)"}));

  testing::LogCapture log;
  analytics().setTrace(true);
  analytics().logEvent("Traced");
  // Tracing only adds a log line for each event; it is switched off again before the check so that
  // nothing further is logged.
  analytics().setTrace(false);
  EXPECT_TRUE(log.contains(log::Level::Info, "analytics: Traced"));
  world().resetForTest();
  EXPECT_TRUE(analytics().events().empty());
  EXPECT_FALSE(analytics().collectionEnabled());
}

TEST_F(AnalyticsClientTest, ReviewFlowGivesATokenOrAnError) {
  auto& review = World::get().service<ReviewClient>();
  auto request = review.requestFlow();
  EXPECT_FALSE(request->isDone());
  world().step(1.0 / 60.0);
  ASSERT_TRUE(request->isCompleted());
  // launchFlow accepts only a token that a finished request handed out, so the made-up one beside
  // it must fault.
  auto launch = review.launchFlow(request->result());
  auto bogus = review.launchFlow("not-a-token");
  // Affects requests made from here on. The launch started above must still complete in the same
  // step.
  review.setRequestError("review quota reached");
  auto failed = review.requestFlow();
  world().step(1.0 / 60.0);
  EXPECT_TRUE(launch->isCompleted());
  EXPECT_TRUE(bogus->isFaulted());
  EXPECT_TRUE(failed->isFaulted());
  EXPECT_EQ(failed->error(), "review quota reached");
  // Two requests and two launches; the faulted ones count too, while setting the error does not.
  EXPECT_EQ(review.calls().size(), 4u);
}

TEST_F(AnalyticsClientTest, GameAnalyticsTrackingAnswers) {
  auto& ga = World::get().service<GameAnalyticsClient>();
  for (auto answer : {TrackingAuthorization::NotDetermined, TrackingAuthorization::Restricted,
                      TrackingAuthorization::Denied, TrackingAuthorization::Authorized}) {
    ga.setTrackingAnswer(answer);
    std::optional<TrackingAuthorization> got;
    ga.requestTrackingAuthorization([&](TrackingAuthorization a) { got = a; });
    EXPECT_FALSE(got);
    world().step(1.0 / 60.0);
    // An empty optional never equals a value, so this also fails if the callback did not run
    // during the step.
    EXPECT_EQ(got, answer);
  }
  ga.initialize();
  EXPECT_TRUE(ga.isInitialized());
}

TEST_F(AnalyticsClientTest, SocialAndAttributionAreRecorded) {
  auto& social = World::get().service<SocialClient>();
  std::vector<std::string> seen;
  EXPECT_FALSE(social.isInitialized());
  social.init([&] { seen.push_back("init"); },
              [&](bool shown) { seen.push_back(shown ? "hidden" : "back"); });
  world().step(1.0 / 60.0);
  EXPECT_TRUE(social.isInitialized());
  social.activateApp();
  social.logAppEvent("level_done");
  // Unlike init, which waits for a step, these reach the callback at once. They stand for the
  // platform rather than the game, so calls() does not list them.
  social.simulateHide(true);
  social.simulateHide(false);
  EXPECT_EQ(seen, (std::vector<std::string>{"init", "hidden", "back"}));
  EXPECT_EQ(social.calls(),
            (std::vector<std::string>{"init", "activateApp", "logAppEvent level_done"}));

  AttributionClient::start("key-from-config");
  EXPECT_EQ(AttributionClient::startedKeys(), std::vector<std::string>{"key-from-config"});
  // The attribution state is reached through static functions, not through the service lookup, yet
  // the reset must clear it too. The social reference taken at the start is still used afterwards.
  world().resetForTest();
  EXPECT_FALSE(AttributionClient::started());
  EXPECT_FALSE(social.isInitialized());
}

} // namespace
} // namespace engine
