/*
 * Checks the static calls through which the game reports its state and reaches outward services. A
 * state call sets GameZn::gameState, logs a line, and either asks for an interstitial or runs the
 * caller's action at once. The outcome is read from what the ad client, the log, the phone bridge
 * and the application have recorded.
 */
#include "services/game_manager.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/ad_network_client.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/application.h"
#include "sdk/ads/ad_mgr.h"
#include "sdk/core/sdk_config.h"
#include "services/game_zn.h"
#include "tests/services/services_fixture.h"

namespace {

using services_testing::ServicesTest;

class GameManagerTest : public ServicesTest {
protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The kit settles before the log is cleared, so its start-up lines cannot be taken for those
    // of a test.
    settleKit();
    logs.clear();
  }
  int interstitialShows() {
    int n = 0;
    for (auto& c : engine::World::get().service<engine::AdNetworkClient>().calls())
      n += c.rfind("interstitial.show", 0) == 0 ? 1 : 0;
    return n;
  }
  bool logged(const std::string& line) const {
    for (auto& l : logs.lines(engine::log::Level::Info))
      if (l == line) return true;
    return false;
  }
};

TEST_F(GameManagerTest, StateCallsSetTheWallPhaseLogAndRunTheirActionOnce) {
  struct Case {
    const char* name;
    std::function<void(GameManager::Action)> call;
    GameStateZn state;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"LoadGame", GameManager::LoadGame, GameStateZn::GAMEPLAY, "Zn++LoadGame"},
      {"GamePause", GameManager::GamePause, GameStateZn::PAUSE, "Zn++GamePause"},
      {"GameOver", GameManager::GameOver, GameStateZn::GAMEOVER, "Zn++GameOver"},
      {"BackMenu", GameManager::BackMenu, GameStateZn::MENU, "Zn++ExitMenu"},
      {"MoreGame", GameManager::MoreGame, GameStateZn::MORE, "Zn++MoreGame"},
      {"ExitGame", GameManager::ExitGame, GameStateZn::EXIT, "Zn++ExitGame"},
  };
  for (bool testMode : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (testMode ? " in test mode" : ""));
      GameManager::SetTestMode(testMode);
      // Reset for each row, so that a call which fails to set the state cannot pass on the value
      // left by the row before.
      GameZn::gameState = GameStateZn::NONE;
      logs.clear();
      // Past the interstitial cooldown, so each call may show one.
      world().advance(5);
      int shows = interstitialShows();
      int runs = 0;
      c.call([&] { ++runs; });
      EXPECT_EQ(GameZn::gameState, c.state);
      EXPECT_TRUE(logged(c.line));
      // Test mode suppresses the interstitial for all of these calls but GamePause: LoadGame shows
      // one ad and then none, GamePause one in both modes.
      bool asks = !testMode || c.state == GameStateZn::PAUSE;
      if (!asks) {
        EXPECT_EQ(runs, 1) << "no interstitial: the action runs at once";
      }
      // Gives an ad time to finish and release the action. The count must be 1 on either path, so
      // an action that already ran must not run again.
      world().advance(5);
      EXPECT_EQ(runs, 1);
      EXPECT_EQ(interstitialShows() - shows, asks ? 1 : 0);
    }
  }
  GameManager::GameStart();
  EXPECT_EQ(GameZn::gameState, GameStateZn::MENU);
  EXPECT_TRUE(logged("Zn++GameStart"));
  // Called without an action, so the end of an ad must cope with having nothing to run.
  GameManager::LoadGame();
  world().advance(5);
}

TEST_F(GameManagerTest, OutwardActionsGoThroughTheKit) {
  GameManager::OpenDownload("com.varnex.ettarsquad");
  EXPECT_TRUE(logged("Download: com.varnex.ettarsquad"));
  GameManager::RateGame();
  EXPECT_TRUE(logged("Rate: com.tavik.vantorel"));
  GameManager::ShareOther();
  EXPECT_TRUE(logged("ShareOther:com.tavik.vantorel"));
  EXPECT_FALSE(engine::World::get().service<engine::AndroidBridge>().startedActivities().empty());

  ZnSDK::Ad::AdMgr::set_IsEU(false);
  // The list may already hold entries, so the test looks for one more and then reads the last.
  size_t opened = engine::Application::openedUrls().size();
  GameManager::OpenPrivateURL();
  ASSERT_EQ(engine::Application::openedUrls().size(), opened + 1);
  EXPECT_EQ(engine::Application::openedUrls().back(),
            ZnSDK::Config::SDKConfig::Instance().Url_Privacy());
}

TEST_F(GameManagerTest, SettersAndEmptyServicesChangeOnlyTheirFlags) {
  GameManager::SetGameState(GameStateZn::GAMEOVER);
  GameManager::SetPackage("com.other");
  GameManager::SetbOrvanRank(false);
  // This call and the next three must leave no warning or error behind.
  GameManager::submitScore("lb", 12);
  GameManager::unlockAchievement("am");
  GameManager::ShowLeaderboardsRequested();
  GameManager::ShowAchievementsRequested();
  EXPECT_EQ(GameZn::gameState, GameStateZn::GAMEOVER);
  EXPECT_EQ(GameZn::packageName, "com.other");
  EXPECT_FALSE(GameManager::bOrvanRank);
  EXPECT_TRUE(logs.warnings().empty());
  EXPECT_TRUE(logs.errors().empty());
}

} // namespace
