/*
 * Checks the menu dialogs by the state they leave behind: each one is opened through its static
 * script pointer or a scripted click, and closing it should give back the GameR::gameState it
 * opened over. The scene has to be loaded before those pointers can be used, which is why most
 * tests begin with toMainMenu(). Rewards are simulated by setting the code in GameImp::fr and
 * calling Reward, which then acts on the screen and store entry selected at that moment. Two plain
 * tests at the top need no scene and cover text placeholders and the rule for the rating prompt.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "game/state/game_r.h"
#include "game/state/guns.h"
#include "game/state/weapon_manager_r.h"
#include "services/game_imp.h"
#include "services/game_interface.h"
#include "tests/ui/menus/menu_scene_fixture.h"
#include "ui/menus/defense_ui.h"
#include "ui/menus/delay.h"
#include "ui/menus/exit.h"
#include "ui/menus/get_msg.h"
#include "ui/menus/loading.h"
#include "ui/menus/no_coins.h"
#include "ui/menus/play_rate_fps1.h"
#include "ui/menus/store.h"
#include "ui/menus/string_zn.h"
#include "ui/menus/wp_recommend.h"

namespace {

using menus_testing::MenuSceneTest;

TEST(StringZnTest, PlaceholdersTakeTheirArgumentsAndNothingElse) {
  struct Case {
    std::string text;
    std::initializer_list<std::string> args;
    std::string expected;
  };
  for (const Case& c : {
           Case{StringZn::UpgradeToNeed, {"4", "3950"}, "Upgrade To 4 Defense,Need 3950 Coins"},
           Case{StringZn::AvoidAd, {"0.00"}, "Avoid 0.00% AD"},
           Case{StringZn::PlayGunOnce, {"AK47"}, "Play AK47 Once"},
           Case{StringZn::UnlockMapSuccess, {"Kabul"}, "Unlock Kabul Map Success."},
           // A placeholder without its argument, and braces that are no placeholder, stay.
           Case{"{1} and {0}", {"a"}, "{1} and a"},
           Case{"{x}{}{0", {"a"}, "{x}{}{0"},
           Case{StringZn::UnlockMap, {"ignored"}, "Unlock Map"},
       })
    EXPECT_EQ(StringZn::Format(c.text, c.args), c.expected) << c.text;
  // The overload for a single number writes plain digits, with no grouping, and keeps a minus
  // sign.
  EXPECT_EQ(StringZn::Format(StringZn::WatchVideoAds, 1234567), "Watch 1234567 Video Ads");
  EXPECT_EQ(StringZn::Format(StringZn::DefenseLevel, -1), "LEVEL -1");
}

TEST(PlayRateFps1Test, ThePromptIsDueAtTheThirdThenTheSixthFinishedMission) {
  struct Case {
    int rateCount, playCount;
    bool due;
  };
  // The first number is how many prompts were already shown. With 0 the prompt is due from 3
  // missions on, so 9 is still due; with 1 it waits for 6, so 5 is too early; from 2 prompts on it
  // is not due even at 100 missions.
  for (auto c : {Case{0, 2, false}, Case{0, 3, true}, Case{0, 9, true}, Case{1, 5, false},
                 Case{1, 6, true}, Case{2, 6, false}, Case{2, 100, false}, Case{3, 100, false}})
    EXPECT_EQ(PlayRateFps1::IsDue(c.rateCount, c.playCount), c.due)
        << c.rateCount << " prompts, " << c.playCount << " missions";
}

TEST_F(MenuSceneTest, TheItemReceivedDialogShowsTheItemAndGivesTheStateBack) {
  toMainMenu();
  GetMsg* dialog = GetMsg::getMsgScript.get();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ui("GetMsg")->parent(), ui("")) << "the copy sits under the widget root";
  struct Case {
    Good good;
    int count;
    const char* child;
    const char* countText;
  };
  // The gun has a count of 0 and no expected text, so its pass skips the count label.
  for (auto c : {Case{Good::Medical, 3, "Medical", "X3"}, Case{Good::BOMB, 4, "Bomb", "X4"},
                 Case{Good::Coin, 2000, "Coins", "X2000"}, Case{Good::P90, 0, "P90", nullptr}}) {
    SCOPED_TRACE(c.child);
    dialog->Show(true, c.good, c.count);
    EXPECT_EQ(GameR::gameState, GameState::GETMSG);
    EXPECT_TRUE(shown(std::string("GetMsg/") + c.child));
    if (c.countText) {
      EXPECT_EQ(text(std::string("GetMsg/") + c.child + "/Count"), c.countText);
    }
    EXPECT_TRUE(log.contains(engine::log::Level::Info, "Good:" + goodName(c.good)));
    // Each pass has to end in MENU, because the next one opens over whatever state is left here.
    play("click OK\nexpect screen MENU\nexpect inactive GetMsg\n");
    // Tests the item's own flag. The closed parent would hide it anyway, but an item left active
    // would reappear beside the next one.
    EXPECT_FALSE(ui(std::string("GetMsg/") + c.child)->activeSelf()) << "hidden with the dialog";
  }
  // A gun without a picture of its own: the dialog opens, with no item.
  EXPECT_TRUE(GetMsg::OpenGun(static_cast<int>(GUNS::RPG)));
  EXPECT_EQ(GameR::gameState, GameState::GETMSG);
  // Four children belong to the dialog itself; any other child is an item picture and must be off.
  for (engine::GameObject* item : ui("GetMsg")->children()) {
    if (item->name() != "Mask" && item->name() != "Bg" && item->name() != "Title" &&
        item->name() != "OK") {
      EXPECT_FALSE(item->activeSelf()) << item->name();
    }
  }
  // The dialog's mask covers the menu: a click on Play is refused, naming the mask, and a touch
  // at Play's centre leaves the dialog up.
  auto menuPlay = engine::ScriptRunner::findClickable("Play");
  ASSERT_TRUE(menuPlay);
  // Uses a runner of its own because play() would fail the test on a refused step, and here the
  // refusal is the expected result.
  engine::ScriptRunner runner;
  auto click = engine::InputScript::parse("click Play\n");
  ASSERT_TRUE(click);
  EXPECT_FALSE(runner.run(*click));
  EXPECT_NE(runner.error().find("\"Play\" is covered: the touch reaches \"UI Root/GetMsg/Mask\""),
            std::string::npos)
      << runner.error();
  // The rectangle holds x, y, width and height, so the centre is the corner plus half the size: x
  // 100 with width 60 gives 130.
  std::string tap = "tap " + std::to_string(menuPlay->rect.x + menuPlay->rect.z / 2) + " " +
                    std::to_string(menuPlay->rect.y + menuPlay->rect.w / 2) + "\n";
  play(tap + "expect screen GETMSG\nclick OK\nexpect screen MENU\n");

  // Two grants before "OK": the second item replaces the first, and "OK" gives back the state
  // from before both.
  GetMsg::Open(Good::Medical, 3);
  // Opened while the state is already GETMSG. If that were saved as the state to return to, "OK"
  // would leave the game stuck in GETMSG instead of MENU.
  GetMsg::Open(Good::Coin, 2000);
  EXPECT_FALSE(shown("GetMsg/Medical"));
  EXPECT_TRUE(shown("GetMsg/Coins"));
  play("click OK\nexpect screen MENU\nexpect inactive GetMsg\n");
  GetMsg::Open(Good::BOMB, 1);
  EXPECT_FALSE(ui("GetMsg/Medical")->activeSelf());
  EXPECT_FALSE(ui("GetMsg/Coins")->activeSelf());
}

TEST_F(MenuSceneTest, TheNoCoinsDialogKeepsAStateThatAnotherDialogSetMeanwhile) {
  toMainMenu();
  NoCoins* dialog = NoCoins::noCoinsScript.get();
  ASSERT_NE(dialog, nullptr);
  dialog->Show(true);
  EXPECT_EQ(GameR::gameState, GameState::NOCOINS);
  // Stands in for another dialog that took over the state. Closing must hide this dialog but may
  // not write back the saved MENU over DEFENSEDLG.
  GameR::gameState = GameState::DEFENSEDLG;
  dialog->Show(false);
  EXPECT_EQ(GameR::gameState, GameState::DEFENSEDLG);
  EXPECT_FALSE(shown("NoCoinsDlg"));
}

TEST_F(MenuSceneTest, TheExitDialogOpensOnceAndItsButtons) {
  toMainMenu();
  Exit* dialog = Exit::exitScript.get();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(shown("ExitDlg"));
  // With false as the second argument the panel opens without its "Rate" and "Exit" buttons.
  dialog->ShowExit(true, false);
  EXPECT_EQ(GameR::gameState, GameState::EXIT);
  EXPECT_TRUE(shown("ExitDlg/Content"));
  EXPECT_FALSE(shown("ExitDlg/Content/Rate"));
  EXPECT_FALSE(shown("ExitDlg/Content/Exit"));
  // Already open: nothing changes, not even the two buttons.
  dialog->ShowExit(true, true);
  EXPECT_FALSE(shown("ExitDlg/Content/Exit"));
  play("click Game2\nexpect screen EXIT\n");
  EXPECT_TRUE(log.contains(engine::log::Level::Info, "Download: com.hollurin.hx"));
  // Has to be closed before the next ShowExit, since an open dialog ignores the call.
  play("click Close\nexpect screen MENU\nexpect inactive ExitDlg\n");
  // As the exit dialog: "Rate" only closes, "Exit" quits.
  dialog->ShowExit(true, true);
  play("click Rate\nexpect screen MENU\n");
  EXPECT_FALSE(log.contains(engine::log::Level::Info, "Rate: "));
  dialog->ShowExit(true, true);
  play("click Exit\n");
  EXPECT_TRUE(world().quitRequested());
}

TEST_F(MenuSceneTest, TheStartInterstitialEndsTheSplashOnceAndTheTimerFindsItGone) {
  // Not toMainMenu(), because the splash must still be running when the interstitial is shown.
  enterMenu();
  world().advance(1);
  ASSERT_EQ(GameR::gameState, GameState::LOADING);
  Loading::loadScript->ShowStartAd();
  // About 2.5 s in, well before the splash's own four seconds, so only the interstitial can have
  // led to MENU.
  world().advance(1.5);
  if (auto* consent = world().findFirst<SdkGDPRConsentDialog>()) consent->Close();
  ASSERT_EQ(GameR::gameState, GameState::MENU) << "the interstitial's completion ended it";
  EXPECT_TRUE(GameR::bShowedFirstAd);
  play("click Play\nexpect screen MAP\n");
  // Carries the clock past four seconds, when the splash's timer would fire. It must not pull the
  // player from MAP back to MENU.
  world().advance(2);
  EXPECT_EQ(GameR::gameState, GameState::MAP) << "the timed end found the splash gone";
  EXPECT_FALSE(shown("MainMenu"));
}

TEST_F(MenuSceneTest, StoreRewardsUnlockLendAndRaiseThroughTheHandOut) {
  toMainMenu();
  // The clicked entry matters: the rewards below go to the gun selected in the store, here the
  // P90.
  ASSERT_TRUE(play("click Play\nclick Weapon\nclick LW5\nexpect screen WEAPON\n"));
  WeaponManagerR& table = *GameR::weaponManager;
  WeaponR& p90 = *table.GetWeapon(static_cast<int>(GUNS::P90));
  GameImp receiver;

  // One ad short of the weapon's need: counted, no dialog.
  p90.watchAds = 2;
  // The need is 2 ads and none is watched. The first Reward counts to 1 and changes nothing else;
  // the second reaches 2, which unlocks and equips the gun and opens the dialog.
  p90.set_WatchedAds(0);
  GameImp::fr = 8;
  receiver.Reward("");
  EXPECT_EQ(p90.watchedAds, 1);
  EXPECT_EQ(GameR::gameState, GameState::WEAPON);
  // The default of -1 tells a missing key from a stored count.
  EXPECT_EQ(engine::preferences().getInt("W.WatchedAds" + p90.spriteName, -1), 1);
  // GameImp::fr still holds the code set above, so the call repeats the same reward.
  receiver.Reward("");
  EXPECT_EQ(GameR::gameState, GameState::GETMSG);
  EXPECT_TRUE(shown("GetMsg/P90"));
  EXPECT_TRUE(table.CheckCurGunEquiped(static_cast<int>(GUNS::P90)));
  play("click OK\nexpect screen WEAPON\nexpect active Equiped\n");

  // A trial keeps the owned gun of its slot for the result screen and equips the lent one.
  struct Trial {
    const char* entry;
    GUNS gun;
    bool main;
  };
  for (auto t : {Trial{"LW19", GUNS::AK47, true}, Trial{"LW8", GUNS::SL8G, false}}) {
    SCOPED_TRACE(t.entry);
    // Both slots are cleared so that the checks can tell which one the trial wrote: the lent gun's
    // own slot gets the owned gun, the other must stay NULL_.
    WpRecommend::preMainGun = WpRecommend::preSubGun = static_cast<int>(GUNS::NULL_);
    // Read before the reward, because the trial replaces the equipped gun.
    int owned = t.main ? table.getCurSelectedMainGun() : table.getCurSelectedSubGun();
    play(std::string("click ") + t.entry + "\n");
    GameImp::fr = 13;
    receiver.Reward("");
    EXPECT_EQ(t.main ? WpRecommend::preMainGun : WpRecommend::preSubGun, owned);
    EXPECT_EQ(t.main ? WpRecommend::preSubGun : WpRecommend::preMainGun,
              static_cast<int>(GUNS::NULL_));
    EXPECT_EQ(table.getCurSelectedGun(), static_cast<int>(t.gun));
    EXPECT_EQ(table.GetWeapon(static_cast<int>(t.gun))->tryGunWatchedAds, 1);
    EXPECT_TRUE(shown(std::string("GetMsg/") + goodName(*goodOfGun(static_cast<int>(t.gun)))));
    play("click OK\nexpect screen WEAPON\n");
  }

  // Code 9 raises the defence only on a defence screen, through that screen.
  int level = player().deflevel();
  GameImp::fr = 9;
  // The screen is still WEAPON, so the level must not move.
  receiver.Reward("");
  EXPECT_EQ(player().deflevel(), level);
  play("click Defense\nexpect screen DEFENSE\n");
  receiver.Reward("");
  EXPECT_EQ(player().deflevel(), level + 1);
  EXPECT_EQ(text("Store/DefenseTab/DefensePoint"), "Defense:" + std::to_string(level + 1));
  play("click DefenseGift\nexpect screen DEFENSEDLG\n");
  // The same code again, now over the offer: the tab's upgrade made level + 1 and this one makes
  // level + 2.
  receiver.Reward("");
  EXPECT_EQ(player().deflevel(), level + 2);
  EXPECT_EQ(GameR::gameState, GameState::DEFENSEDLG) << "the offer stays open";
  EXPECT_EQ(text("DefensePanel/Defense"), "LEVEL " + std::to_string(level + 2));
}

TEST_F(MenuSceneTest, TheMissionDialogsWorkInAMapSceneAndTheRatePromptClosesToTheResult) {
  toMainMenu();
  ASSERT_TRUE(world().loadScene("map1"));
  world().stepFrames(1);
  // The map scene is empty, so the dialogs are created from their template, and the frames stepped
  // afterwards let them start before their static pointers are checked.
  engine::GameObject* dialogs =
      world().instantiate(world().content()->loadTemplate("Menu/MissionDialogs"));
  ASSERT_NE(dialogs, nullptr);
  world().stepFrames(2);
  ASSERT_NE(PlayRateFps1::playRateScript.get(), nullptr);
  ASSERT_NE(GetMsg::getMsgScript.get(), nullptr);
  ASSERT_NE(DefenseUI::defenseUIScript.get(), nullptr);
  EXPECT_EQ(DefenseUI::result, -1);

  GameR::gameState = GameState::QGAMEOVER;
  PlayRateFps1::playRateScript->ShowPlayRate();
  EXPECT_EQ(GameR::gameState, GameState::RATE);
  play("click Rate\nclick Rate\nexpect screen RATE\nexpect active PlayRateFps1\n");
  int rated = 0;
  // rfind with position 0 matches only at the start of the line, and the resulting true or false
  // adds 1 or 0.
  for (auto& line : log.lines(engine::log::Level::Info)) rated += line.rfind("Rate: ", 0) == 0;
  EXPECT_EQ(rated, 2) << "rated twice, still open";
  play("click Close\nexpect screen QGAMEOVER\nexpect inactive PlayRateFps1\n");

  // The defence offer over play goes back to play.
  GameR::gameState = GameState::GAMEPLAY;
  DefenseUI::defenseUIScript->Show(true);
  play("click Close\nexpect screen GAMEPLAY\n");
}

TEST_F(MenuSceneTest, ADelayedObjectAppearsAfterItsTime) {
  toMainMenu();
  engine::GameObject* banner = world().createObject("Banner");
  // Set before the first frame, which hides the object and starts the wait. The delay has to keep
  // running while its own object is inactive: at 1.9 s the banner is still hidden, at 2.1 s it is
  // back.
  banner->add<Delay>()->delayTime = 2;
  world().stepFrames(1);
  EXPECT_FALSE(banner->activeSelf());
  world().advance(1.9);
  EXPECT_FALSE(banner->activeSelf());
  world().advance(0.2);
  EXPECT_TRUE(banner->activeSelf());
}

} // namespace
