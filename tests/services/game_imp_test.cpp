/*
 * Checks how the report of a watched ad becomes goods for the player. The request leaves its code
 * in the static GameImp::fr; Reward() then grants by that code and by the current scene and state,
 * saves the result, refreshes an open store where the case calls for it, and at last runs the
 * one-shot GameInterface::rewardAction. The text given to Reward() does not choose the grant.
 * Tests compare the player's records in memory with the stored keys, so a grant that is not saved
 * fails as well.
 */
#include "services/game_imp.h"

#include <climits>
#include <string>
#include <vector>

#include "game/state/game_manager_r.h"
#include "services/ads_ids.h"
#include "services/game_interface.h"
#include "services/reward_item.h"
#include "tests/services/services_fixture.h"
#include "ui/menus/store.h"

namespace {

using services_testing::ServicesTest;

class GameImpTest : public ServicesTest {
protected:
  // What the player holds, in memory and as stored.
  struct Holdings {
    // The order matters: the case table fills its deltas by position, so {0, 0, 3, 3, 0} means
    // three grenades and three grenade clips.
    int coins, medicals, grenades, grenadeClips, defLevel;
    // Compares all five fields, so a grant that also touches something it should not is caught.
    bool operator==(const Holdings&) const = default;
  };
  Holdings held() {
    return {player().coins, medical().count, grenade().count, grenadeInHand().clips,
            player().deflevel()};
  }
  // Grenades live in two records, the item's count and the clips of the weapon in hand, under
  // different key prefixes. A grant has to keep both in step.
  Holdings stored() {
    return {store().getInt("P.coins"), store().getInt("P.count" + medical().spriteName),
            store().getInt("P.count" + grenade().spriteName),
            store().getInt("W.clips" + grenadeInHand().spriteName), store().getInt("P.level")};
  }
  // Saves every record once so that "stored" starts equal to "held".
  void storeAll() {
    // Setting a record to its present value saves it without changing it. Rows that grant nothing
    // need this, because they too expect the stored values to equal the held ones.
    player().setCoins(player().coins);
    medical().setCount(medical().count, false);
    grenade().setCount(grenade().count, false);
    grenadeInHand().setClips(grenadeInHand().clips, false);
    player().setDefLevel(player().deflevel());
  }
  // The cast is unchecked and relies on a GameImp being installed, which the first test proves
  // with a dynamic_cast.
  GameImp& receiver() { return static_cast<GameImp&>(*GameInterface::gameInterface); }
  Store* openStore() {
    Store* s = world().createObject("Store")->add<Store>();
    // A refresh writes a number here, so a label that still reads "-" shows that the store was
    // left alone.
    s->coinsLabel = "-";
    s->medicalLabel = "-";
    return s;
  }
};

TEST_F(GameImpTest, StartUpInstallsAGameImpAndRewardCodesKeepTheirValues) {
  ASSERT_NE(dynamic_cast<GameImp*>(GameInterface::gameInterface.get()), nullptr);
  EXPECT_EQ(GameImp::fr, -1);
  EXPECT_EQ(AdsIds::rewardCount, 2000);
  struct Case {
    RewardItem item;
    int value;
  };
  // Codes travel as plain integers in GameImp::fr, so moving an enumerator would silently change
  // which reward is paid. The gaps in this list are values that are not checked here.
  for (auto [item, value] :
       {Case{RewardItem::None, 0}, Case{RewardItem::Revive, 1}, Case{RewardItem::UnlockMap, 3},
        Case{RewardItem::Defense, 9}, Case{RewardItem::RewardX10Coins, 11},
        Case{RewardItem::TryGunFromStore, 13}, Case{RewardItem::Default, 14}})
    EXPECT_EQ(static_cast<int>(item), value);
}

TEST_F(GameImpTest, EachCodeGrantsItsRewardStoredAndRefreshesTheStore) {
  struct Case {
    int code;
    const char* scene;
    GameState state;
    Holdings delta;
    bool storeRefreshed;
    const char* warning; // a hand-out that finds no screen says so
  };
  // Code 11 pays five times this amount: 5 * 120 = 600 in the row that has the result screen's
  // state.
  GameManagerR::rewardCoins = 120;
  // Codes without a case of their own, such as 99, fall back to the default 2000 coins. Code 9
  // depends on the state: DEFENSE and DEFENSEDLG each add a level, but only the former refreshes
  // the store, and elsewhere it grants nothing without a warning. Codes that hand over to a screen
  // grant nothing here and warn with the name of the screen they did not find.
  const std::vector<Case> cases = {
      {-1, "UI2", GameState::MENU, {2000, 0, 0, 0, 0}, true, nullptr},
      {0, "UI2", GameState::MENU, {2000, 0, 0, 0, 0}, true, nullptr},
      {14, "UI2", GameState::MENU, {2000, 0, 0, 0, 0}, true, nullptr},
      {10, "UI2", GameState::MENU, {2000, 0, 0, 0, 0}, true, nullptr},
      {99, "map1", GameState::GAMEPLAY, {2000, 0, 0, 0, 0}, false, nullptr},
      {4, "UI2", GameState::SHOP, {0, 0, 3, 3, 0}, false, nullptr},
      {4, "map1", GameState::GAMEPLAY, {0, 0, 3, 3, 0}, false, nullptr},
      {5, "UI2", GameState::DEFENSE, {0, 3, 0, 0, 0}, true, nullptr},
      {5, "map1", GameState::GAMEPLAY, {0, 3, 0, 0, 0}, false, nullptr},
      {9, "UI2", GameState::DEFENSE, {0, 0, 0, 0, 1}, true, nullptr},
      {9, "UI2", GameState::DEFENSEDLG, {0, 0, 0, 0, 1}, false, nullptr},
      {9, "UI2", GameState::MENU, {0, 0, 0, 0, 0}, false, nullptr},
      {9, "map1", GameState::GAMEPLAY, {0, 0, 0, 0, 0}, false, nullptr},
      {11, "map1", GameState::OVERRESULT, {600, 0, 0, 0, 0}, false, nullptr},
      {11, "UI2", GameState::MENU, {0, 0, 0, 0, 0}, false, "OverUI"},
      {1, "map1", GameState::CONTINUE, {0, 0, 0, 0, 0}, false, "ContinueUI"},
      {2, "map1", GameState::FREEMORG, {0, 0, 0, 0, 0}, false, "FreeMOrGUI"},
      {3, "UI2", GameState::MAPDLG, {0, 0, 0, 0, 0}, false, "MapDlg"},
      {6, "UI2", GameState::WPRECOMMEND, {0, 0, 0, 0, 0}, false, "WpRecommend"},
      {7, "map1", GameState::RECOMMANDUI, {0, 0, 0, 0, 0}, false, "RecommendUI"},
      {8, "UI2", GameState::WEAPON, {0, 0, 0, 0, 0}, false, "weapon tab"},
      {12, "UI2", GameState::WPRECOMMEND, {0, 0, 0, 0, 0}, false, "WpRecommend"},
      {13, "UI2", GameState::WEAPON, {0, 0, 0, 0, 0}, false, "weapon tab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code) + " in " + c.scene);
    // The order of these steps counts. A scene change takes the open store with it, so the store
    // comes after it; the records are saved next, and the log is cleared last so that only
    // warnings from Reward() remain.
    enterScene(c.scene);
    Store* s = openStore();
    storeAll();
    logs.clear();
    // Set after the scene has been entered, so that Reward() sees the state of the row and not one
    // left by loading.
    GameR::gameState = c.state;
    GameImp::fr = c.code;
    Holdings before = held();
    receiver().Reward("item");
    Holdings want{before.coins + c.delta.coins, before.medicals + c.delta.medicals,
                  before.grenades + c.delta.grenades, before.grenadeClips + c.delta.grenadeClips,
                  before.defLevel + c.delta.defLevel};
    EXPECT_EQ(held(), want);
    EXPECT_EQ(stored(), want);
    EXPECT_EQ(s->coinsLabel != "-", c.storeRefreshed);
    if (c.storeRefreshed) {
      EXPECT_EQ(s->coinsLabel, std::to_string(player().coins));
      EXPECT_EQ(s->medicalLabel, std::to_string(medical().count));
    }
    if (c.warning) {
      EXPECT_TRUE(logs.contains(engine::log::Level::Warning, c.warning));
    } else {
      EXPECT_TRUE(logs.warnings().empty());
    }
    EXPECT_EQ(GameImp::fr, c.code) << "the pending code is never reset";
    // Each row opens a store of its own, so this one has to go before the next row starts.
    world().destroy(s->gameObject());
  }
}

TEST_F(GameImpTest, AReportBeforeAnyRequestPaysTheDefaultCoinsAndARepeatPaysAgain) {
  int coins = player().coins;
  // Nothing marks a report as used: the code stays at -1, so the same text pays 2000 coins each
  // time.
  receiver().Reward("AdmobReward");
  EXPECT_EQ(player().coins, coins + 2000);
  receiver().Reward("AdmobReward");
  EXPECT_EQ(player().coins, coins + 4000);
  EXPECT_EQ(store().getInt("P.coins"), coins + 4000);

  GameImp::fr = static_cast<int>(RewardItem::Grenade);
  int grenades = grenade().count;
  receiver().Reward("Grenade");
  receiver().Reward("Grenade");
  // Two reports of three grenades each; the clips must have been saved along with them.
  EXPECT_EQ(grenade().count, grenades + 6);
  EXPECT_EQ(grenadeInHand().clips, store().getInt("W.clips" + grenadeInHand().spriteName));
}

TEST_F(GameImpTest, TheExtraActionRunsOnceAfterTheGrantWhateverTheCodeGrants) {
  struct Case {
    int code;
    GameState state;
  };
  // The codes cover a coin grant, an item grant, code 9 in a state where it gives nothing, and
  // code 1 with no screen to receive it. The action has to run after each of them.
  for (auto [code, state] : {Case{-1, GameState::MENU}, Case{5, GameState::MENU},
                             Case{9, GameState::MENU}, Case{1, GameState::MENU}}) {
    SCOPED_TRACE(code);
    GameR::gameState = state;
    GameImp::fr = code;
    int runs = 0;
    int coinsSeen = -1, medicalsSeen = -1;
    // The values are copied while the action runs, so they match the final ones only if the grant
    // came before it. The lambda refers to locals of this row, so it must not stay installed
    // beyond it.
    GameInterface::rewardAction = [&] {
      ++runs;
      coinsSeen = player().coins;
      medicalsSeen = medical().count;
    };
    receiver().Reward("");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(coinsSeen, player().coins) << "the grant comes first";
    EXPECT_EQ(medicalsSeen, medical().count);
    EXPECT_EQ(GameInterface::rewardAction, nullptr);
    receiver().Reward("");
    EXPECT_EQ(runs, 1);
  }
}

TEST_F(GameImpTest, AnActionThatAsksForTheNextRewardKeepsTheNewAction) {
  int second = 0;
  // The outer action installs the inner one while it is itself running. Reward() must therefore
  // empty the slot before the call; clearing it afterwards would wipe out the new action.
  GameInterface::rewardAction = [&] { GameInterface::rewardAction = [&] { ++second; }; };
  receiver().Reward("");
  ASSERT_NE(GameInterface::rewardAction, nullptr);
  receiver().Reward("");
  EXPECT_EQ(second, 1);
}

TEST_F(GameImpTest, AfterASceneChangeNoGoneScreenIsTouched) {
  openStore();
  GameImp::fr = static_cast<int>(RewardItem::Medical);
  // Two scene changes leave the player back in the menu scene, but without the store opened above.
  // The grants must still reach the records although there is no store to refresh.
  enterScene("map1");
  enterScene("UI2");
  ASSERT_EQ(Store::storeScript.get(), nullptr) << "the store went with its scene";
  int medicals = medical().count;
  receiver().Reward("Medical");
  EXPECT_EQ(medical().count, medicals + 3);
  GameImp::fr = -1;
  int coins = player().coins;
  receiver().Reward("Default");
  EXPECT_EQ(player().coins, coins + 2000);
}

TEST_F(GameImpTest, SumsSaturateWithinTheIntRange) {
  player().setCoins(INT_MAX - 10);
  receiver().Reward("");
  EXPECT_EQ(player().coins, INT_MAX);
  EXPECT_EQ(store().getInt("P.coins"), INT_MAX);

  enterScene("map1");
  player().setCoins(100);
  // Here the product alone leaves the int range, since five times INT_MAX / 2 is far above
  // INT_MAX. The multiplication needs the limit as much as the sum does.
  GameManagerR::rewardCoins = INT_MAX / 2;
  GameImp::fr = static_cast<int>(RewardItem::RewardX10Coins);
  receiver().Reward("RewardX10Coins");
  EXPECT_EQ(player().coins, INT_MAX);

  grenade().setCount(INT_MAX - 1, false);
  receiver().AddGrenades(3);
  EXPECT_EQ(grenade().count, INT_MAX);
}

TEST_F(GameImpTest, AddGrenadesLogsTheScene) {
  enterScene("map1");
  receiver().AddGrenades(3);
  // The line carries a number for the scene, 1 for "map1", and not its name.
  EXPECT_TRUE(logs.contains(engine::log::Level::Info, "AddGrenades in scene 1"));
}

} // namespace
