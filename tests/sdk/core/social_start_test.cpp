/*
 * Checks the components that start the social and game analytics clients, and the form of the
 * attribution key. Adding a component to an object triggers its start, and a frame is run where
 * the work finishes later. The fake clients then show which calls arrived and in what order.
 */
#include "sdk/core/facebook_sdk_script.h"

#include <algorithm>

#include "engine/platform/game_analytics_client.h"
#include "engine/platform/social_client.h"
#include "engine/scene/game_object.h"
#include "sdk/core/game_analytics_script.h"
#include "sdk/core/tenjinzn.h"
#include "tests/sdk/core/kit_fixture.h"

namespace {

class SocialStartTest : public kit::testing::KitTest {};

TEST_F(SocialStartTest, SocialClientStartsOnceAndReportsActivation) {
  engine::SocialClient& client = engine::World::get().service<engine::SocialClient>();
  world().createObject("Kit")->add<ZnSDK::FacebookSDKScript>();
  // Only init is recorded at once; activation has to wait until the client reports that it is up,
  // one frame later.
  EXPECT_EQ(client.calls(), (std::vector<std::string>{"init"}));
  frames(1);
  EXPECT_EQ(client.calls(), (std::vector<std::string>{"init", "activateApp"}));
  // A client that is already up is only told of the activation.
  world().createObject("Again")->add<ZnSDK::FacebookSDKScript>();
  EXPECT_EQ(client.calls(), (std::vector<std::string>{"init", "activateApp", "activateApp"}));
  EXPECT_TRUE(logs.errors().empty());
}

TEST_F(SocialStartTest, HidingTheGameStopsTimeAndShowingItRestoresOne) {
  // Starting from 0.5 shows that the return sets the scale to exactly 1 and does not bring back
  // the earlier value.
  world().clock().setTimeScale(0.5);
  world().createObject("Kit")->add<ZnSDK::FacebookSDKScript>();
  engine::SocialClient& client = engine::World::get().service<engine::SocialClient>();
  // The argument says whether the game is shown, so false is the hiding call.
  client.simulateHide(false);
  EXPECT_EQ(world().clock().timeScale(), 0.0);
  client.simulateHide(true);
  EXPECT_EQ(world().clock().timeScale(), 1.0);
}

TEST_F(SocialStartTest, GameAnalyticsStartsBeforeItsFirstFrame) {
  world().createObject("Kit")->add<ZnSDK::GameAnalyticsScript>();
  EXPECT_FALSE(engine::World::get().service<engine::GameAnalyticsClient>().isInitialized());
  frames(1);
  EXPECT_TRUE(engine::World::get().service<engine::GameAnalyticsClient>().isInitialized());
}

TEST_F(SocialStartTest, AttributionKeyComesFromTheConfigurationFile) {
  std::string key = ZnSDK::Tenjinzn::API_KEY();
  // Checks only length and alphabet, so the key can change in the configuration file without an
  // edit here.
  ASSERT_EQ(key.size(), 32u);
  for (char ch : key) EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) << key;
}

} // namespace
