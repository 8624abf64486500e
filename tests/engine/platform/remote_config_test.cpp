/*
 * Checks the remote configuration service, where values pass through three stages: the server's
 * set, the fetched set and the active set that getValue reads. A fetch needs world time to finish
 * and a later activate makes its values visible. Tests fill the server's set directly or from a
 * JSON file, and can script how a fetch ends. The world's reset gives each scripted case a new
 * start.
 */
#include "engine/platform/remote_config.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/platform/files.h"
#include "tests/engine/content/content_folder.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine {
namespace {

class RemoteConfigTest : public testing::WorldTest {
protected:
  RemoteConfig& config() { return World::get().service<RemoteConfig>(); }
  // Half a second of world time is enough for a fetch, with or without a script, to reach its end.
  void settle() { world().advance(0.5); }
};

TEST_F(RemoteConfigTest, FetchActivateRead) {
  testing::ContentFolder scratch;
  auto path = scratch.root() + "/remote.json";
  ASSERT_TRUE(Files::writeAllText(path, R"({"SelfGamesConfig": "<games/>", "Level": 3})"));
  ASSERT_TRUE(config().loadServerValues(path));
  // The values are held in memory once loaded, so the fetch below works without the file.
  std::filesystem::remove(path);

  EXPECT_EQ(config().getValue("SelfGamesConfig"), "") << "nothing before a fetch";
  auto fetch = config().fetch(0);
  std::vector<std::string> order;
  fetch->continueWith(
      [&](const Task& t) { order.push_back(t.isCompleted() ? "fetched" : "other"); });
  // The fetch does not finish inside the call, which is why the continuation can still be added
  // before it runs.
  EXPECT_FALSE(fetch->isDone());
  settle();
  ASSERT_TRUE(fetch->isCompleted());
  EXPECT_EQ(config().info().lastStatus, FetchStatus::Success);
  EXPECT_GT(config().info().fetchTime, 0);
  EXPECT_EQ(config().getValue("SelfGamesConfig"), "") << "fetched values wait for activate";
  auto activate = config().activate();
  activate->continueWith([&](const Task& t) { order.push_back("activated " + t.result()); });
  // One frame is enough for an activation.
  world().step(1.0 / 60.0);
  EXPECT_EQ(config().getValue("SelfGamesConfig"), "<games/>");
  // The file holds the number 3; values are read as text whatever their JSON type.
  EXPECT_EQ(config().getValue("Level"), "3");
  EXPECT_EQ(config().getValue("Missing"), "");
  EXPECT_EQ(order, (std::vector<std::string>{"fetched", "activated true"}));
  EXPECT_EQ(config().calls(), (std::vector<std::string>{"fetch 0", "activate"}));
}

TEST_F(RemoteConfigTest, ScriptedOutcomes) {
  struct Case {
    Task::State end;
    FetchStatus status;
    FetchFailureReason reason;
    bool throttled;
  };
  // How the task ends and what the fetch status says are independent: a completed task can still
  // report a throttled failure or a pending fetch.
  const Case cases[] = {
      {Task::State::Cancelled, FetchStatus::Failure, FetchFailureReason::Error, false},
      {Task::State::Faulted, FetchStatus::Failure, FetchFailureReason::Error, false},
      {Task::State::Completed, FetchStatus::Failure, FetchFailureReason::Throttled, true},
      {Task::State::Completed, FetchStatus::Pending, FetchFailureReason::Invalid, false},
  };
  for (const Case& c : cases) {
    // Clears values, script and status left by the case before.
    world().resetForTest();
    config().setServerValues({{"k", "v"}});
    FetchScript s;
    s.end = c.end;
    s.status = c.status;
    s.reason = c.reason;
    config().setFetchScript(s);
    auto fetch = config().fetch();
    settle();
    EXPECT_EQ(fetch->state(), c.end);
    auto info = config().info();
    EXPECT_EQ(info.lastStatus, c.status);
    // The reason only has a meaning for a failure, so the Invalid in the pending case is not
    // compared.
    if (c.status == FetchStatus::Failure) {
      EXPECT_EQ(info.failureReason, c.reason);
    }
    // An end time above zero is expected only where the case is throttled.
    EXPECT_EQ(info.throttledEndTime > 0, c.throttled);
    config().activate();
    world().step(1.0 / 60.0);
    EXPECT_EQ(config().getValue("k"), "") << "a failed fetch brings no values";
  }
  EXPECT_EQ(fetchStatusName(FetchStatus::Pending), "Pending");
}

TEST_F(RemoteConfigTest, BadValuesFileChangesNothing) {
  config().setServerValues({{"k", "v"}});
  testing::LogCapture log;
  EXPECT_FALSE(config().loadServerValues("/nonexistent/values.json"));
  testing::ContentFolder scratch;
  auto path = scratch.root() + "/remote-bad.json";
  // Valid JSON, but an array and not an object of names and values.
  ASSERT_TRUE(Files::writeAllText(path, "[1, 2]"));
  EXPECT_FALSE(config().loadServerValues(path));
  std::filesystem::remove(path);
  config().fetch();
  settle();
  config().activate();
  world().step(1.0 / 60.0);
  // Both failed loads left the earlier server values in place, so this fetch still delivers "v".
  EXPECT_EQ(config().getValue("k"), "v");
}

} // namespace
} // namespace engine
