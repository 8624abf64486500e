/*
 * Checks the start of the analytics service and the remote configuration fetches that FireBaseMgr
 * offers, using scripted platform clients. A test sets the client's outcome, calls the manager,
 * lets simulated time pass, and then compares log lines, event names and returned values. The
 * outcome must be set before the call that uses it, and nothing may be read as final until
 * settle() has run, because the clients answer later. Log lines are captured for the whole test,
 * so loops clear them between cases.
 */
#include "sdk/core/fire_base_mgr.h"

#include <algorithm>

#include "sdk/core/analytics.h"
#include "tests/sdk/core/kit_fixture.h"

namespace {

using ZnSDK::FireBaseMgr;
using Status = ZnSDK::RemoteConfig::FireBaseRemoteConfig::LastFetchStatus;

class FireBaseMgrTest : public kit::testing::KitTest {
protected:
  void SetUp() override {
    KitTest::SetUp();
    // Results come back through the dispatcher, so it has to exist before a client answers.
    ZnSDK::Tools::OrvanThread::Instance();
  }
  bool logged(const std::string& line) const {
    auto lines = infoLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Whole lines are compared, so "Firebase: Initialize Analytics" does not count as "Firebase:
  // Initialize".
  int count(const std::string& line) const {
    auto lines = infoLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};

TEST_F(FireBaseMgrTest, DependencyCheckOutcomes) {
  for (auto status :
       {engine::DependencyStatus::Available, engine::DependencyStatus::UnavailableMissing}) {
    std::string name = engine::dependencyStatusName(status);
    bool available = status == engine::DependencyStatus::Available;
    SCOPED_TRACE(name);
    // Init does nothing more once the service is available, so the second status needs a new
    // runtime to be checked from the start.
    ASSERT_TRUE(engine::startRuntime({}));
    ZnSDK::Tools::OrvanThread::Instance();
    logs.clear();
    engine::AnalyticsClient& client = engine::World::get().service<engine::AnalyticsClient>();
    client.setDependencyStatus(status);
    FireBaseMgr& mgr = FireBaseMgr::Instance();
    mgr.Init(nullptr);
    EXPECT_TRUE(logged("Firebase: Initialize"));
    frames(1);
    EXPECT_FALSE(mgr.FirebaseInitialized()) << "the check completes later, on the client's thread";
    settle();
    EXPECT_TRUE(mgr.FirebaseInitialized());
    // Initialized means that the check has finished, whatever its answer; the separate available
    // flag tells whether the service can be used. With UnavailableMissing the first is true and
    // the second false.
    EXPECT_EQ(mgr.FirebaseInitializedAvailable(), available);
    EXPECT_EQ(client.collectionEnabled(), available);
    // The timeout of 1800 is expected for both outcomes, unlike collection, which is on only when
    // the service is available.
    EXPECT_DOUBLE_EQ(client.sessionTimeout(), 30 * 60);
    EXPECT_EQ(logged("Firebase: Available"), available);
    EXPECT_EQ(logged("Firebase: Initialize Analytics"), available);
    EXPECT_EQ(logged("Firebase: Could not resolve all Firebase dependencies: " + name), !available);
    // Events flow either way once the check has finished.
    EXPECT_EQ(events(),
              (std::vector<std::string>{"InitSDK_InitFirebase", "InitSDK_InitFirebase_" + name}));
    // A second start runs again only when the service was not available.
    mgr.Init(nullptr);
    EXPECT_EQ(count("Firebase: Initialize"), available ? 1 : 2);
  }
}

TEST_F(FireBaseMgrTest, FetchOutcomesAreLoggedCountedAndReported) {
  using engine::FetchFailureReason;
  using engine::FetchStatus;
  using State = engine::Task::State;
  struct Case {
    const char* name;
    State end;
    FetchStatus status;
    FetchFailureReason reason;
    std::vector<std::string> lines;
  };
  // The task's end state and the fetch status vary separately: the pending case has a completed
  // task whose status is not a success, so completion alone must not activate the values.
  const Case cases[] = {
      {"success",
       State::Completed,
       FetchStatus::Success,
       FetchFailureReason::Invalid,
       {"Firebase: Fetch completed successfully!", "Firebase LastFetchStatus: Success"}},
      {"throttled",
       State::Faulted,
       FetchStatus::Failure,
       FetchFailureReason::Throttled,
       {"Firebase: Fetch encountered an error.", "Firebase LastFetchStatus: Failure"}},
      {"failed",
       State::Faulted,
       FetchStatus::Failure,
       FetchFailureReason::Error,
       {"Firebase LastFetchStatus: Failure", "Firebase: Fetch failed for unknown reason"}},
      {"cancelled",
       State::Cancelled,
       FetchStatus::Failure,
       FetchFailureReason::Invalid,
       {"Firebase: Fetch canceled.", "Firebase LastFetchStatus: Failure"}},
      {"pending",
       State::Completed,
       FetchStatus::Pending,
       FetchFailureReason::Invalid,
       {"Firebase LastFetchStatus: Pending", "Firebase: Latest Fetch call still pending."}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(engine::startRuntime({}));
    // Also clears the log after the start events are written, so the first names in events() below
    // belong to the fetch.
    startAnalytics();
    engine::RemoteConfig& client = engine::World::get().service<engine::RemoteConfig>();
    engine::FetchScript script;
    script.end = c.end;
    script.status = c.status;
    script.reason = c.reason;
    client.setFetchScript(script);
    client.setServerValues({{"Key", "fresh"}});
    std::vector<Status> heard;
    auto& remote = FireBaseMgr::Instance().FireBaseRemoteConfig();
    // The handler writes to `heard` by reference, so settle() must finish the fetch before this
    // pass of the loop ends.
    auto task = remote.FetchDataAsync([&](Status s) { heard.push_back(s); });
    EXPECT_TRUE(logged("Firebase: Fetching data..."));
    EXPECT_FALSE(task->isDone());
    settle();
    EXPECT_TRUE(task->isDone());
    EXPECT_TRUE(logged("Firebase: FetchComplete"));
    for (auto& line : c.lines) EXPECT_TRUE(logged(line)) << line;
    // Read after the fetch has ended, because the expected lines quote the throttle end and fetch
    // times that it left in the client.
    engine::RemoteConfigInfo info = client.info();
    if (c.reason == FetchFailureReason::Throttled) {
      EXPECT_TRUE(
          logged("Firebase: Fetch throttled until " + std::to_string(info.throttledEndTime)));
    }
    bool activated = c.status == FetchStatus::Success;
    EXPECT_EQ(logged("Firebase: Remote data loaded and ready (last fetch time " +
                     std::to_string(info.fetchTime) + ")."),
              activated);
    ASSERT_EQ(heard.size(), 1u) << "the handler hears every outcome once, after its log line";
    // The kit's status and the engine's are separate enums compared by number, so their values
    // must stay in the same order.
    EXPECT_EQ(static_cast<int>(heard[0]), static_cast<int>(c.status));
    std::string statusName = engine::fetchStatusName(c.status);
    auto sent = events();
    // The prefix with its last underscore is 33 characters, so six remain of 39: a seven-letter
    // name such as "Success" loses its last letter.
    std::vector<std::string> expected{
        "Firebase_FetchData", "Firebase_FetchData_FetchComplete",
        ("Firebase_FetchData_FetchComplete_" + statusName).substr(0, 39)};
    // Only the first three names are compared, as later steps may send more; the min keeps the
    // range valid when fewer arrived.
    EXPECT_EQ(
        std::vector<std::string>(sent.begin(), sent.begin() + std::min<size_t>(3, sent.size())),
        expected);
    // Only an activated success makes the server's values readable.
    EXPECT_EQ(remote.GetValue("Key", "default"), activated ? "fresh" : "default");
  }
}

TEST_F(FireBaseMgrTest, GetValueFallsBackToItsDefault) {
  startAnalytics();
  auto& remote = FireBaseMgr::Instance().FireBaseRemoteConfig();
  // With no default given, an unknown key yields an empty optional rather than an empty string.
  EXPECT_EQ(remote.GetValue("SelfGamesConfig"), std::nullopt);
  EXPECT_TRUE(logged("Firebase: Fetching Data: "));
  EXPECT_EQ(remote.Key(), "SelfGamesConfig");
  activateRemoteValues({{"Empty", ""}, {"Set", "v"}});
  // An active but empty value counts as no value, so the default wins just as it does for an
  // unknown key.
  EXPECT_EQ(remote.GetValue("Empty", "d"), "d");
  EXPECT_EQ(remote.GetValue("Set", "d"), "v");
  EXPECT_EQ(remote.GetValue("Unknown", "d"), "d");
  std::string longKey(50, 'k');
  remote.GetValue(longKey);
  frames(1);
  auto sent = events();
  // Stops the test before the indexing below could run past a short list.
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], "Firebase_GetValue");
  EXPECT_EQ(sent[1], "Firebase_GetValue_SelfGamesConfig");
  // "Firebase_GetValue_" takes 18 characters, so 21 of the 50 letters of the key are kept.
  EXPECT_EQ(sent.back(), ("Firebase_GetValue_" + longKey).substr(0, 39));
}

} // namespace
