#include <string>

#include <gtest/gtest.h>

#include "engine/core/text.h"
#include "engine/widgets/slider.h"
#include "game/missions/gangster_manager_s.h"
#include "game/state/game_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"
#include "game/state/prop_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "tests/ui/menus/menu_scene_fixture.h"
#include "ui/menus/level_s.h"
#include "ui/menus/loading.h"
#include "ui/menus/menu.h"
#include "ui/menus/store.h"

namespace {

using menus_testing::MenuSceneTest;

TEST_F(MenuSceneTest, TheFirstVisitShowsTheSplashForFourSecondsThenTheMainMenu) {
  enterMenu();
  EXPECT_EQ(GameR::gameState, GameState::LOADING);
  EXPECT_TRUE(shown("Splash"));
  EXPECT_FALSE(shown("MainMenu"));
  // Nothing under the splash takes a click: the main menu's buttons are not even there yet.
  world().advance(3.8);
  EXPECT_EQ(GameR::gameState, GameState::LOADING);
  if (auto* dialog = world().findFirst<SdkGDPRConsentDialog>()) dialog->Close();
  world().advance(0.3);
  EXPECT_EQ(GameR::gameState, GameState::MENU);
  EXPECT_FALSE(shown("Splash"));
  EXPECT_TRUE(shown("MainMenu"));
  EXPECT_FALSE(shown("Store"));
  // "Game2" does nothing; "Exit" leaves the game only through the more-games panel.
  play("click Game2\nexpect screen MENU\nclick Exit\nexpect screen MENU\nexpect active MainMenu\n"
       "expect active BtnExit\nclick BtnClose\nexpect inactive BtnExit\n");
  EXPECT_FALSE(world().quitRequested());
  // Free coins for a rewarded advertisement: 2000, told by the item-received dialog.
  const int coins = player().coins;
  play("click GetFreeCoins\nwait 6\nexpect screen GETMSG\nexpect text GetMsg/Coins/Count X2000\n"
       "click OK\nexpect screen MENU\nexpect active MainMenu\n");
  EXPECT_EQ(player().coins, coins + 2000);
}

TEST_F(MenuSceneTest, TheStoreTabsSwitchByTheirButtonsAndBackReturnsToTheMenu) {
  toMainMenu();
  ASSERT_TRUE(
      play("click Play\nexpect screen MAP\nexpect active MapTab\nexpect inactive MainMenu\n"));
  struct Case {
    const char* button;
    const char* state;
    const char* tab;
  };
  const char* tabs[] = {"MapTab", "WeaponTab", "DefenseTab", "SetTab"};
  for (auto c : {Case{"Weapon", "WEAPON", "WeaponTab"}, Case{"Defense", "DEFENSE", "DefenseTab"},
                 Case{"Set", "SET", "SetTab"}, Case{"TabMap", "MAP", "MapTab"},
                 Case{"Set", "SET", "SetTab"}, Case{"Weapon", "WEAPON", "WeaponTab"}}) {
    SCOPED_TRACE(c.button);
    play(std::string("click ") + c.button + "\nexpect screen " + c.state + "\n");
    for (const char* tab : tabs)
      EXPECT_EQ(shown(std::string("Store/") + tab), tab == std::string(c.tab)) << tab;
  }
  play("click Back\nexpect screen MENU\nexpect active MainMenu\nexpect inactive Store\n");
  // The menu's "Set" opens the settings tab directly.
  play("click Set\nexpect screen SET\nexpect active SetTab\n");
}

} // namespace

namespace {

using menus_testing::MenuSceneTest;

int64_t storedInt(const std::string& key) {
  return engine::preferences().getInt(key, -999);
}

TEST_F(MenuSceneTest, DefenceAndMedicalKitsAreBoughtWithEnoughCoinsAndRefusedWithTooFew) {
  toMainMenu();
  ASSERT_TRUE(play("click Play\nclick Defense\nexpect screen DEFENSE\n"));
  PropR& kit = *GameR::propManager->medical;
  const int kits = kit.count;

  // Exactly the price of level 1: bought, the tab shows the next level's figures.
  player().setCoins(3050);
  play("click Upgrade\nexpect screen DEFENSE\n");
  EXPECT_EQ(player().deflevel(), 1);
  EXPECT_EQ(player().coins, 0);
  EXPECT_EQ(text("Store/DefenseTab/DefensePoint"), "Defense:1");
  EXPECT_EQ(text("Store/DefenseTab/UpdateToNeed"), "Upgrade To Defense 2\r\nNeed 3350 Coins.");
  EXPECT_EQ(text("Store/DefenseTab/AvoidAd"), "Avoid 1.96% AD");
  EXPECT_EQ(text("Store/CoinsLabel"), "0");
  // No coins left: the not-enough-coins dialog, and closing it gives the tab back.
  play("click Upgrade\nexpect screen NOCOINS\nexpect active NoCoinsDlg\nexpect text CoinsCount 0\n"
       "click Close\nexpect screen DEFENSE\nexpect inactive NoCoinsDlg\n");
  EXPECT_EQ(player().deflevel(), 1);

  // "Reduce" stops at one kit; "Add" has no limit and the price follows.
  play("click Reduce\nexpect text MedicalCount 1\nclick Add\nclick Add\nclick Add\nclick Add\n"
       "expect text MedicalCount 5\n");
  EXPECT_EQ(text("Store/DefenseTab/MedicalPrice"), std::to_string(5 * kit.price));
  // Coins for two of the five kits buy two.
  player().setCoins(2 * kit.price + kit.price / 2);
  play("click BuyM\nexpect screen DEFENSE\n");
  EXPECT_EQ(kit.count, kits + 2);
  EXPECT_EQ(storedInt("P.count" + kit.spriteName), kits + 2);
  EXPECT_EQ(player().coins, kit.price / 2);
  EXPECT_EQ(text("Store/MedicalLabel"), std::to_string(kits + 2));
  EXPECT_EQ(text("Toast"), "Buy Success, Spend " + std::to_string(2 * kit.price) + " Coins.");
  play("click BuyM\nexpect screen NOCOINS\nclick Close\nexpect screen DEFENSE\n");
  EXPECT_EQ(kit.count, kits + 2);
}

// Each defence upgrade, in the store's tab and in the defence offer, shows its effect at the
// screen's effect point, and the effect removes itself.
TEST_F(MenuSceneTest, EveryDefenceUpgradeShowsItsEffectWhichEndsByItself) {
  toMainMenu();
  ASSERT_TRUE(play("click Play\nclick Defense\nexpect screen DEFENSE\n"));
  player().setCoins(100000);
  struct Case {
    const char* open;
    const char* upgrade;
    const char* point;
  };
  for (auto c : {Case{"", "Store/DefenseTab/Upgrade", "Store/DefenseTab/EffectPos"},
                 Case{"click DefenseGift\nexpect screen DEFENSEDLG\n", "DefensePanel/Upgrade",
                      "DefensePanel/bg/BG_Glow_00/EffectPos"}}) {
    SCOPED_TRACE(c.upgrade);
    const int level = player().deflevel();
    log.clear();
    ASSERT_TRUE(play(std::string(c.open) + "click " + c.upgrade + "\n"));
    EXPECT_EQ(player().deflevel(), level + 1);
    EXPECT_FALSE(log.contains(engine::log::Level::Warning, "no upgrade effect"));
    engine::GameObject* point = ui(c.point);
    ASSERT_NE(point, nullptr);
    ASSERT_EQ(point->childCount(), 1u) << "the effect at the effect point";
    EXPECT_TRUE(point->child(0)->activeInHierarchy());
    world().advance(3);
    EXPECT_EQ(point->childCount(), 0u) << "the effect ended by itself";
  }
}

TEST_F(MenuSceneTest, MagazinesAreBoughtFiveAtATimeForTheSelectedWeapon) {
  toMainMenu();
  ASSERT_TRUE(play("click Play\nclick Weapon\nclick LW3\nexpect screen WEAPON\n"));
  WeaponR& gun = *GameR::weaponManager->GetWeapon(2);
  EXPECT_EQ(text("Store/WeaponTab/WpName"), gun.name);
  EXPECT_TRUE(shown("Store/WeaponTab/List/LW3/Selected"));
  EXPECT_FALSE(shown("Store/WeaponTab/List/LW1/Selected"));
  EXPECT_EQ(ui("Store/WeaponTab/List/LW3/SelectBg") != nullptr, true) << "the highlight follows";
  EXPECT_EQ(text("Store/WeaponTab/ClipPrice"), std::to_string(5 * gun.clipPrice));
  const int clips = gun.clips;
  player().setCoins(5 * gun.clipPrice);
  play("click BuyClipsButton\n");
  EXPECT_EQ(gun.clips, clips + 5);
  EXPECT_EQ(text("Store/WeaponTab/Clips"), std::to_string(clips + 5));
  EXPECT_EQ(player().coins, 0);
  play("click BuyClipsButton\nexpect screen NOCOINS\nclick Close\nexpect screen WEAPON\n");
  EXPECT_EQ(gun.clips, clips + 5);
  // Equipping files the gun in its slot.
  play("click EquipButton\nexpect active Equiped\nexpect inactive EquipButton\n");
  EXPECT_TRUE(GameR::weaponManager->CheckCurGunEquiped(2));
}

TEST_F(MenuSceneTest, EachPaidAdvertisementCountsTowardsALockedMapUntilItOpens) {
  // Every map starts unlocked; the second one is locked here, one of its three ads watched.
  MapR* desert = nullptr;
  enterMenu();
  desert = GameR::mapManager->GetMapByIndex(1);
  desert->active = false;
  desert->set_HasWatchedAdCount(1);
  world().advance(3);
  if (auto* dialog = world().findFirst<SdkGDPRConsentDialog>()) dialog->Close();
  world().advance(1.1);
  ASSERT_TRUE(play("click Play\nexpect screen MAP\nexpect active Map2/Unlock\n"));
  EXPECT_EQ(text("Store/MapTab/Map2/Unlock/WatchAd"), "Watch 2 Video Ads");
  EXPECT_EQ(text("Store/MapTab/Map2/Unlock/PassedLevel"), "Passed Level 7");

  play("click Map2\nexpect screen MAPDLG\nexpect active MapDlg\n");
  EXPECT_EQ(text("MapDlg/Unlock/Title"), "Unlock Map Desert");
  EXPECT_EQ(text("MapDlg/Unlock/Watch/Need"), "Watch 3 Videos Unlock Map");
  EXPECT_EQ(text("MapDlg/Unlock/Watch/Watched"), "Watched 1 Videos");
  EXPECT_EQ(text("MapDlg/Unlock/PassedLevel"), "Passed Level 7\r\nUnlock Map");
  EXPECT_EQ(spriteOf("MapDlg/Unlock/MapBg"), "map2");

  play("click Watch\nwait 6\nexpect screen MAPDLG\n");
  EXPECT_EQ(desert->hasWatchedAdCount, 2);
  EXPECT_EQ(storedInt("M.hasWatchedAdCountmap2"), 2);
  EXPECT_EQ(text("MapDlg/Unlock/Watch/Watched"), "Watched 2 Videos");
  EXPECT_EQ(text("Toast"), "Watched One Reward Ad.");
  EXPECT_FALSE(desert->active);

  play("click Watch\nwait 6\nexpect screen MAP\nexpect inactive MapDlg\nexpect inactive "
       "Map2/Unlock\n");
  EXPECT_TRUE(desert->active);
  EXPECT_EQ(engine::preferences().getString("M.activemap2", ""), "true");
  EXPECT_EQ(text("Toast"), "Unlock Desert Map Success.");
  // Open now: the map leads to its level list.
  play("click Map2\nexpect screen LEVEL\n");
  EXPECT_EQ(GameR::mapManager->curMapIndex1, 2);
}

TEST_F(MenuSceneTest, TheLevelListPagesByTwelveAndMarksTheLevelThatPlayStarts) {
  toMainMenu();
  GameR::modeManager->setSniperModeLevel(0, 5);
  ASSERT_TRUE(play("click Play\nclick Map1\nexpect screen LEVEL\nexpect active LevelPanel\n"));
  EXPECT_FALSE(shown("Store/MapTab")) << "the store's tabs close under the list";
  EXPECT_TRUE(shown("Store/CoinsLabel")) << "the header stays";
  EXPECT_EQ(text("LevelPanel/MapName"), "Ice Brick");
  auto looks = [&] {
    std::string out;
    for (int i = 1; i <= 12; ++i)
      out += text("LevelPanel/Levels/Level" + std::to_string(i) + "/Label") + "=" +
             spriteOf("LevelPanel/Levels/Level" + std::to_string(i)) + " ";
    return out;
  };
  EXPECT_EQ(looks(), "1=box5 2=box5 3=box5 4=box5 5=box6 6=6 7=6 8=6 9=6 10=6 11=6 12=6 ");
  // A locked level changes nothing; an open one becomes the chosen one.
  play("click Level7\nclick Pre\n");
  EXPECT_EQ(looks(), "1=box5 2=box5 3=box5 4=box5 5=box6 6=6 7=6 8=6 9=6 10=6 11=6 12=6 ");
  play("click Level3\n");
  EXPECT_EQ(looks(), "1=box5 2=box5 3=box6 4=box5 5=box5 6=6 7=6 8=6 9=6 10=6 11=6 12=6 ");
  // Turning a page resets the choice to the best level.
  play("click Next\n");
  EXPECT_EQ(looks(), "13=6 14=6 15=6 16=6 17=6 18=6 19=6 20=6 21=6 22=6 23=6 24=6 ");
  play("click Pre\n");
  EXPECT_EQ(LevelS::curSelectLevel, 5);
  play("click Level3\nclick Play\nwait 4\n");
  EXPECT_EQ(GangsterManagerS::curSelectLevel, 3);
  EXPECT_EQ(world().activeScene().name, "map1");
}

TEST_F(MenuSceneTest, TheBackKeyLeavesTheListAndTheTabsButNotADialog) {
  toMainMenu();
  ASSERT_TRUE(play("click Play\nclick Map1\nexpect screen LEVEL\nkey Escape\nexpect screen MAP\n"
                   "expect active MapTab\nexpect inactive LevelPanel\n"));
  play("click DefenseGift\nexpect screen DEFENSEDLG\nkey Escape\nexpect screen DEFENSEDLG\n"
       "click Close\nexpect screen MAP\n");
  play("key Escape\nexpect screen MENU\nexpect active MainMenu\nkey Escape\nexpect screen MENU\n");
  EXPECT_FALSE(world().quitRequested()) << "the more-games panel would quit, not the key";
}

TEST_F(MenuSceneTest, DialogsGiveBackTheStateTheyOpenedOver) {
  toMainMenu();
  player().setCoins(0);
  ASSERT_TRUE(play("click Play\nclick Weapon\nclick DefenseGift\nexpect screen DEFENSEDLG\n"
                   "expect active DefensePanel\n"));
  EXPECT_EQ(text("DefensePanel/Defense"), "LEVEL 0");
  EXPECT_EQ(text("DefensePanel/DefenseDesc"), "Upgrade To 1 Defense,Need 3050 Coins");
  EXPECT_EQ(text("DefensePanel/AvoidAd"), "Avoid 0.00% AD");
  // Too few coins: the not-enough-coins dialog over the offer.
  play("click Upgrade\nexpect screen NOCOINS\n");
  // Free coins while it is open: the item-received dialog over both.
  play("click Watch\nwait 6\nexpect screen GETMSG\nexpect active GetMsg/Coins\n"
       "expect text GetMsg/Coins/Count X2000\n");
  EXPECT_EQ(player().coins, 2000);
  EXPECT_EQ(text("NoCoinsDlg/NoCoins/CoinsCount"), "2000") << "refreshed by the request's action";
  play("click OK\nexpect screen NOCOINS\nexpect inactive GetMsg\nclick Close\n"
       "expect screen DEFENSEDLG\nclick Close\nexpect screen WEAPON\nexpect inactive "
       "DefensePanel\n");
}

TEST_F(MenuSceneTest, PlayLoadsTheCurrentMapAndTheNextVisitOpensTheWeaponTab) {
  toMainMenu();
  Store* first = Store::storeScript.get();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(play("click Play\nexpect screen MAP\nclick Play\n"));
  // Before any level was chosen "Play" starts the best one of the current map.
  EXPECT_EQ(GangsterManagerS::curSelectLevel, 1);
  EXPECT_EQ(Store::LScene, "map1");
  // The loading panel holds the old scene for its three seconds, whatever the load takes.
  EXPECT_TRUE(shown("LoadingPanel/LoadingPanelObj"));
  world().advance(2.5);
  EXPECT_EQ(world().activeScene().name, "UI2");
  play("click Play\n"); // a second press while loading queues nothing
  world().advance(1.5);
  ASSERT_EQ(world().activeScene().name, "map1");
  world().advance(4);
  EXPECT_EQ(world().activeScene().name, "map1");
  EXPECT_EQ(Store::storeScript.get(), nullptr) << "the menu scene's store is gone";

  // Back from the mission: no splash, the new scene's store opens on its weapon tab.
  enterMenu();
  EXPECT_EQ(GameR::gameState, GameState::WEAPON);
  EXPECT_TRUE(shown("Store/WeaponTab"));
  EXPECT_FALSE(shown("Splash"));
  EXPECT_FALSE(shown("MainMenu"));
  ASSERT_NE(Store::storeScript.get(), nullptr);
  EXPECT_TRUE(Store::storeScript->gameObject()->activeInHierarchy());
  world().advance(5);
  EXPECT_EQ(GameR::gameState, GameState::WEAPON) << "no splash timer ends a later visit";
  play("click Defense\nexpect screen DEFENSE\n");
}

TEST_F(MenuSceneTest, TheSettingsSlidersChangeTheValuesInMemoryOnly) {
  toMainMenu();
  ASSERT_TRUE(play("click Play\nclick Set\nexpect screen SET\n"));
  EXPECT_EQ(text("Store/SetTab/SensitivityV"), engine::text::formatFloat(GameR::sensitivityValue));
  EXPECT_NEAR(ui("Store/SetTab/Sensitivity")->get<engine::Slider>()->value(),
              GameR::sensitivityValue * 0.5f - 0.01f, 1e-5);
  const float stored = engine::preferences().getFloat("sensitivity", -1);
  // The middle of the bar (300 wide at 0, 80 of the reference screen): value 0.5.
  play("touch 1 down 400 320\ntouch 1 up 400 320\n");
  EXPECT_NEAR(GameR::sensitivityValue, 1.02f, 1e-4);
  EXPECT_EQ(text("Store/SetTab/SensitivityV"), "1.02");
  EXPECT_EQ(engine::preferences().getFloat("sensitivity", -1), stored) << "not stored here";
}

} // namespace
