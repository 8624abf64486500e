#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/platform/analytics_client.h"
#include "engine/platform/app_folders.h"
#include "engine/platform/remote_config.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/world.h"
#include "sdk/core/app_config.h"
#include "sdk/core/fire_base_mgr.h"
#include "sdk/core/orvan_thread.h"
#include "tests/engine/scene/world_fixture.h"

namespace kit::testing {

// A headless game on the authored content with fresh kit statics and a captured log.
class KitTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(engine::startRuntime({}));
    engine::log::setEnabled(true);
  }
  void TearDown() override {
    engine::log::setEnabled(true);
    engine::World::get().resetForTest();
  }

  engine::World& world() { return engine::World::get(); }

  // Starts the analytics service as the kit does and lets its check complete, so events flow.
  void startAnalytics() {
    ZnSDK::Tools::OrvanThread::Instance();
    ZnSDK::FireBaseMgr::Instance().Init(nullptr);
    settle();
    logs.clear();
  }

  // Long enough for every simulated client to answer and the dispatcher to drain after it.
  void settle() { world().advance(1.0); }

  // Makes `values` the active remote values, as a fetch and an activation would.
  void activateRemoteValues(std::map<std::string, std::string> values) {
    engine::RemoteConfig& remote = engine::World::get().service<engine::RemoteConfig>();
    remote.setServerValues(std::move(values));
    auto fetched = remote.fetch(0);
    while (!fetched->isDone()) frames(1);
    auto activated = remote.activate();
    while (!activated->isDone()) frames(1);
  }
  void frames(int n) { world().stepFrames(n); }

  // Answers the read of "appConfig.json" with `body`, or with a missing file when status is 404.
  void routeAppConfig(const std::string& body, int status = 200) {
    engine::World::get().service<engine::HttpClient>().setRoute(
        engine::AppFolders::streamingAssetsPath() + "/" + ZnSDK::Config::AppConfig::kFileName,
        {status, body, ""});
  }

  // Event names written by the analytics back end, in order.
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (auto& line : logs.lines(engine::log::Level::Info))
      if (line.rfind(" Event: ", 0) == 0) out.push_back(line.substr(8));
    return out;
  }
  // Info lines that start with one of the kit's prefixes or are the kit's own start line.
  std::vector<std::string> infoLines() const { return logs.lines(engine::log::Level::Info); }

  engine::testing::LogCapture logs;
};

} // namespace kit::testing
