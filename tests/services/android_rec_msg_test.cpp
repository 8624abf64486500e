/*
 * Delivers messages to the game by object name and method name, as the phone does, and checks what
 * the handlers change: coins, a pending ad completion and the first-ad flag. The receiving objects
 * therefore have to exist under exactly the names that phone() is given. Results are read from the
 * live player, from static fields of GameImp, Ads and GameR, and from the stored coin value.
 * Because those fields outlive a single message, the tables set or check them again for each row.
 */
#include "services/android_rec_msg.h"

#include <climits>
#include <string>

#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "services/ads.h"
#include "services/game_imp.h"
#include "services/purchase1.h"
#include "tests/services/services_fixture.h"
#include "ui/menus/loading.h"

namespace {

using services_testing::ServicesTest;

class AndroidRecMsgTest : public ServicesTest {
protected:
  void SetUp() override {
    ServicesTest::SetUp();
    receiver = world().createObject("AndroidRecMsg")->add<AndroidRecMsg>();
    purchase = world().createObject("Purchase1")->add<Purchase1>();
    bridge = world().createObject("Ads")->add<Ads>();
    world().stepFrames(1);
  }
  // As the phone side delivers it: by object name and method, in the next input step.
  void phone(const std::string& object, const std::string& method, const std::string& text) {
    world().messages().postBridgeMessage(object, method, text);
    world().stepFrames(1);
  }
  // The default of -1 tells a coin record that was never saved from a stored zero, which one of
  // the payment cases expects.
  int coinsStored() { return store().getInt("P.coins", -1); }

  AndroidRecMsg* receiver = nullptr;
  Purchase1* purchase = nullptr;
  Ads* bridge = nullptr;
};

// The reward texts grant by the pending code, whatever the text says; the others do nothing.
TEST_F(AndroidRecMsgTest, RewardTextsGrantByThePendingCodeAndOtherTextsDoNothing) {
  struct Case {
    const char* text;
    int pending;
    int gained;
  };
  // Matching is exact: "reward" in lower case and "Reward " with a trailing space grant nothing.
  // Coins add up from row to row, so each row measures its own gain.
  for (auto [text, pending, gained] :
       {Case{"Reward", -1, 2000}, Case{"AdmobReward", -1, 2000}, Case{"OrvanAdsReward", -1, 2000},
        Case{"ChartboostAdsReward", -1, 2000}, Case{"AdAdmobLoaded", -1, 0},
        Case{"NoAdmobAdLoaded", -1, 0}, Case{"reward", -1, 0}, Case{"Reward ", -1, 0},
        Case{"", -1, 0}}) {
    SCOPED_TRACE(std::string("\"") + text + "\" with code " + std::to_string(pending));
    GameImp::fr = pending;
    int before = player().coins;
    phone("AndroidRecMsg", "ReceiveFromAndroid", text);
    EXPECT_EQ(player().coins - before, gained);
    if (gained) {
      EXPECT_EQ(coinsStored(), player().coins);
    }
  }
}

TEST_F(AndroidRecMsgTest, ThePendingCompletionRunsOnceOnAMessageOrAfterTwoSeconds) {
  struct Case {
    const char* message; // empty: none comes
    double after;
    double ranBy;
  };
  // The last row gets no message and brackets the two-second limit instead: nothing has run at 1.9
  // s, and after another 2.4 - 1.9 = 0.5 s the completion has.
  for (auto [message, after, ranBy] :
       {Case{"AdmobFullOpened", 1.0, 1.1}, Case{"NotAdmobFull", 0.5, 0.6}, Case{"", 0, 2.4}}) {
    SCOPED_TRACE(*message ? message : "no message");
    int runs = 0;
    bridge->showInterstitialAd([&] { ++runs; });
    if (*message) {
      world().advance(after);
      EXPECT_EQ(runs, 0);
      phone("AndroidRecMsg", "ReceiveFromAndroid", message);
    } else {
      world().advance(1.9);
      EXPECT_EQ(runs, 0);
      EXPECT_TRUE(Ads::bShowAdmobIng);
      world().advance(ranBy - 1.9);
    }
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Ads::bShowAdmobIng);
    // Neither the watchdog nor a late message runs it a second time.
    world().advance(3);
    phone("AndroidRecMsg", "ReceiveFromAndroid", "AdmobFullOpened");
    phone("AndroidRecMsg", "ReceiveFromAndroid", "NotAdmobFull");
    EXPECT_EQ(runs, 1);
  }
}

TEST_F(AndroidRecMsgTest, AdmobFullOpenedWithNothingPendingLeavesAnActionAlone) {
  int runs = 0;
  // Set directly rather than through showInterstitialAd, so the hold which that call raises is
  // down while an action exists.
  Ads::action = [&] { ++runs; };
  phone("AndroidRecMsg", "ReceiveFromAndroid", "AdmobFullOpened");
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(Ads::action);
  // "NotAdmobFull" settles whether or not the hold is set.
  phone("AndroidRecMsg", "ReceiveFromAndroid", "NotAdmobFull");
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(Ads::action);
}

TEST_F(AndroidRecMsgTest, FirstInterstitialAdOnlyOnTheSplashOfAStartedGame) {
  world().createObject("Loading")->add<Loading>();
  struct Case {
    GameState state;
    bool started;
    bool shows;
  };
  // The first two rows each miss one of the two conditions, so neither the splash state nor a
  // started game is enough alone.
  for (auto [state, started, shows] :
       {Case{GameState::MENU, true, false}, Case{GameState::LOADING, false, false},
        Case{GameState::LOADING, true, true}}) {
    SCOPED_TRACE(std::string(gameStateName(state)) + (started ? " started" : " not started"));
    GameR::bShowedFirstAd = false;
    GameR::SetGameState(state);
    GameR::gameManager->bStartedGame = started;
    phone("AndroidRecMsg", "ReceiveFromAndroid", "FirstInterstitialAd");
    EXPECT_EQ(GameR::bShowedFirstAd, shows);
  }
}

TEST_F(AndroidRecMsgTest, PayItemByAdsAddsADecimalAmountWithinInt32AndIgnoresOtherTexts) {
  struct Case {
    int start;
    const char* text;
    int expected;
  };
  // Range is checked twice. "2147483648" is one above INT_MAX, so the text itself is refused,
  // while a valid amount is added and the sum clamped: 100 - 500 ends at 0, and INT_MAX - 10 + 500
  // at INT_MAX.
  for (auto [start, text, expected] :
       {Case{100, "500", 600}, Case{100, "abc", 100}, Case{100, "", 100},
        Case{100, "2147483648", 100}, Case{100, "12abc", 100}, Case{100, "-30", 70},
        Case{100, "-500", 0}, Case{INT_MAX - 10, "500", INT_MAX}}) {
    SCOPED_TRACE(std::string("\"") + text + "\" on " + std::to_string(start));
    player().setCoins(start);
    phone("Purchase1", "PayItemByAds", text);
    EXPECT_EQ(player().coins, expected);
    EXPECT_EQ(coinsStored(), expected);
  }
}

} // namespace
