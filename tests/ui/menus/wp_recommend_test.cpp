/*
 * Checks the gun offer dialog and the small offer cards on the pause and result panels. The dialog
 * opens for a given gun, remembers the state it covered, and lets the player buy the gun, unlock
 * it by advertisements, try it for one mission or take free grenades. A trial stores the replaced
 * gun in a static, from which the result panel restores it. Tests lock guns first, since an owned
 * gun is not offered, and adPays completes the advertisement a click has started.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/state/game_manager_r.h"
#include "game/state/guns.h"
#include "game/state/player_prefs.h"
#include "tests/ui/ingame/map_scene_fixture.h"
#include "ui/ingame/over_ui.h"
#include "ui/ingame/pause_ui.h"
#include "ui/menus/get_msg.h"
#include "ui/menus/guide_play.h"
#include "ui/menus/string_zn.h"
#include "ui/menus/wp_recommend.h"
#include "ui/menus/wp_recommend2.h"

namespace {

constexpr int kAwp = static_cast<int>(GUNS::AWP);
constexpr int kBomb = static_cast<int>(GUNS::BOMB);
constexpr int kNull = static_cast<int>(GUNS::NULL_);

class WpRecommendTest : public map_testing::MapSceneTest {
public:
  // The accessors look the objects up on each call, so they follow the statics when a test loads
  // another scene.
  WpRecommend& dialog() { return *WpRecommend::wpRecommendScript; }
  engine::GameObject* copy() { return dialog().wpRecommendObj.get(); }
  bool shown(const char* path) { return under(copy(), path)->activeSelf(); }
  // The cards belong to the panels, not to the dialog, so each is reached through the script of
  // its own panel.
  WpRecommend2& pauseCard() { return *WpRecommend2::of(PauseUI::pauseUIScript->wpRecommend2); }
  WpRecommend2& overCard() { return *WpRecommend2::of(OverUI::overUIScript->wpRecommend2); }
};

TEST_F(WpRecommendTest, WithEveryGunOwnedOnlyTheGrenadeOfferOpens) {
  dialog().Show(true, kNull);
  EXPECT_FALSE(copy()->activeSelf());
  dialog().Show(true, kAwp);
  EXPECT_FALSE(copy()->activeSelf()) << "an owned gun offers a random locked one, and none is";
  EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
  EXPECT_TRUE(logs.contains(engine::log::Level::Info, "gun:AWP"));
  pauseCard().Show(true, kNull);
  EXPECT_EQ(pauseCard().curGun, kNull);
  EXPECT_FALSE(pauseCard().wpRecommendObj->activeSelf());
  // With no locked gun to draw from, the result is -1 and not a gun index.
  EXPECT_EQ(WpRecommend::ShowRandowGun(), -1);
}

TEST_F(WpRecommendTest, TheFreeGrenadesAreTakenOncePerInstallation) {
  int clips = weapon(kBomb).clips;
  dialog().Show(true, kBomb);
  ASSERT_TRUE(copy()->activeSelf());
  EXPECT_EQ(GameR::gameState, GameState::WPRECOMMEND);
  EXPECT_TRUE(shown("front/Bomb"));
  EXPECT_TRUE(shown("front/Get"));
  EXPECT_FALSE(shown("front/Close")) << "\"Get\" is the only way out";
  EXPECT_FALSE(shown("front/Buy"));
  click(under(copy(), "front/Get"));
  EXPECT_FALSE(copy()->activeSelf());
  EXPECT_EQ(weapon(kBomb).clips, clips + 3);
  // The reward is recorded in the preferences as well as in the dialog, which is what makes it
  // hold beyond this scene.
  EXPECT_TRUE(Persist::PlayerPrefs::GetBool(WpRecommend::kRewardBombKey, false));
  EXPECT_EQ(GameR::gameState, GameState::GETMSG);
  EXPECT_EQ(GetMsg::getMsgScript->curGood, Good::BOMB);
  EXPECT_EQ(GetMsg::getMsgScript->preGameState, GameState::GUIDEPLAY)
      << "the tutorial's grenade tip comes up in a map scene";

  // Entering the map again leaves the stored preference as the source of the flag, so the grenades
  // must not be offered a second time.
  enterMap();
  EXPECT_TRUE(dialog().RewardBombGeted()) << "read back from the store";
  GameR::gameManager->playCount = 3;
  GuidePlay::guidePlayScript->ShowWpRecoDelay();
  EXPECT_FALSE(copy()->activeSelf()) << "no second grenade offer, and no locked AK47";
}

TEST_F(WpRecommendTest, Gun7ShowsTheAugWhichHasNoPicture) {
  lock(kAwp);
  dialog().Show(true, kAwp);
  ASSERT_TRUE(shown("front/AWP"));
  EXPECT_TRUE(shown("front/TryGun"));
  EXPECT_EQ(text(under(copy(), "front/Buy/Price")),
            StringZn::Format(StringZn::Coins, weapon(kAwp).priceCoins));
  // Button numbers start at 1 and gun indices at 0: Gun7 selects index 6, the AUG.
  click(under(copy(), "front/Gun7"));
  EXPECT_EQ(dialog().curGun, static_cast<int>(GUNS::AUG));
  EXPECT_FALSE(shown("front/AWP"));
  EXPECT_EQ(text(under(copy(), "front/GunName")), weapon(6).name);
  EXPECT_FALSE(shown("front/TryGun")) << "the AUG is owned";
  EXPECT_EQ(GameR::gameState, GameState::WPRECOMMEND);
  // By the same rule Gun0 would give index -1 and Gun11 index 10; both must leave the current gun
  // as it was.
  for (const char* name : {"Gun11", "Gun0"}) {
    BtnClick::btnname = name;
    dialog().WpRecommendBtnResponse();
    EXPECT_EQ(dialog().curGun, static_cast<int>(GUNS::AUG)) << name << " is ignored";
  }
  EXPECT_TRUE(logs.contains(engine::log::Level::Warning, "Gun11"));
}

TEST_F(WpRecommendTest, ClosingOverThePauseOrResultPanelPutsItsCardBack) {
  // The card is held as a pointer to a member function, so one test body serves both panels and
  // finds the card only when the case runs.
  struct Case {
    GameState state;
    WpRecommend2& (WpRecommendTest::*card)();
  };
  for (auto [state, card] : {Case{GameState::PAUSE, &WpRecommendTest::pauseCard},
                             Case{GameState::QGAMEOVER, &WpRecommendTest::overCard}}) {
    SCOPED_TRACE(gameStateName(state));
    lock(kAwp);
    GameR::gameState = state;
    WpRecommend2& c = (this->*card)();
    c.Show(true, kAwp);
    ASSERT_TRUE(c.wpRecommendObj->activeSelf());
    EXPECT_TRUE(under(c.wpRecommendObj.get(), "front/AWP")->activeSelf());
    // callScreenHandler receives only the state, so the name of the pressed button has to be set
    // beforehand.
    BtnClick::btnname = "WpReco";
    ASSERT_TRUE(BtnClick::callScreenHandler(state));
    // The card gives way while the dialog is open, and the dialog takes over its gun.
    EXPECT_FALSE(c.wpRecommendObj->activeSelf());
    EXPECT_EQ(GameR::gameState, GameState::WPRECOMMEND);
    EXPECT_EQ(dialog().curGun, kAwp);
    click(under(copy(), "front/Close"));
    // Closing has to bring back the exact state covered, PAUSE or QGAMEOVER, because that decides
    // which panel gets its card back.
    EXPECT_EQ(GameR::gameState, state);
    EXPECT_TRUE(c.wpRecommendObj->activeSelf());
    EXPECT_EQ(c.curGun, kAwp);
  }
}

TEST_F(WpRecommendTest, ATrialInTheMapTakesTheGunInHandAndTheResultGivesTheOldOneBack) {
  int subGun = player().curSelectedSubGun;
  // The trial below relies on this: the AWP goes into the sub slot, so it is the sub gun that is
  // replaced and remembered.
  ASSERT_FALSE(GameR::weaponManager->CheckBMainGun(kAwp)) << "a sniper rifle is a sub gun";
  lock(kAwp);
  dialog().Show(true, kAwp);
  click(under(copy(), "front/TryGun"));
  EXPECT_NE(player().curSelectedGun, kAwp) << "nothing before the advertisement pays";
  adPays();
  EXPECT_EQ(weapon(kAwp).tryGunWatchedAds, 1);
  EXPECT_EQ(WpRecommend::preSubGun, subGun);
  EXPECT_EQ(player().curSelectedGun, kAwp);
  EXPECT_EQ(player().curSelectedSubGun, kAwp);
  EXPECT_FALSE(copy()->activeSelf());
  // Pays a second time with the dialog already closed; the trial count must stay at 1.
  adPays();
  EXPECT_TRUE(logs.contains(engine::log::Level::Warning, "outside the weapon offer"))
      << "a repeated payout after the dialog closed grants nothing";
  EXPECT_EQ(weapon(kAwp).tryGunWatchedAds, 1);

  // The mission is marked as over and won by hand, so the result panel can be opened without
  // playing it.
  GameR::gameManager->bGameOver = true;
  GameR::gameManager->bWin = true;
  OverUI::overUIScript->ShowGameOver(0);
  world().advance(2);
  ASSERT_TRUE(OverUI::overUIScript->qOver->activeInHierarchy());
  // The end of the trial must restore both the slot and the gun in hand, or the player would keep
  // the borrowed gun.
  EXPECT_EQ(player().curSelectedSubGun, subGun);
  EXPECT_EQ(player().curSelectedGun, subGun);
}

TEST_F(WpRecommendTest, ATrialInTheMenuEquipsTheGunForTheNextMission) {
  ASSERT_TRUE(world().loadScene("UI2"));
  world().advance(1);
  // The mission's dialog went with its scene, so the static must point to the menu's own dialog
  // before it is used.
  ASSERT_NE(WpRecommend::wpRecommendScript.get(), nullptr);
  lock(kAwp);
  GameR::gameState = GameState::MENU;
  dialog().Show(true, kAwp);
  click(under(copy(), "front/TryGun"));
  adPays();
  EXPECT_EQ(player().curSelectedGun, kAwp);
  EXPECT_EQ(player().curSelectedSubGun, kAwp);
  EXPECT_FALSE(copy()->activeSelf());
}

TEST_F(WpRecommendTest, WatchingUnlocksTheGunOnTheAdvertisementThatReachesItsCount) {
  WeaponR& awp = weapon(kAwp);
  lock(kAwp);
  // Two advertisements are needed, so the first tests the state below the count and the second the
  // unlocking.
  awp.watchAds = 2;
  dialog().Show(true, kAwp);
  click(under(copy(), "front/Watch"));
  adPays();
  EXPECT_EQ(awp.watchedAds, 1);
  EXPECT_TRUE(copy()->activeSelf()) << "below the count the dialog stays";
  EXPECT_FALSE(awp.Active());
  click(under(copy(), "front/Watch"));
  adPays();
  EXPECT_TRUE(awp.Active());
  EXPECT_FALSE(copy()->activeSelf());
  EXPECT_EQ(player().curSelectedGun, kAwp);
}

} // namespace
