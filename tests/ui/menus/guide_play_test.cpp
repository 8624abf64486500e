/*
 * Plays the in-game tutorial in a real map scene: touches, clicks and advanced time drive the
 * object behind GuidePlay::guidePlayScript, and the tests check which tip shows next and what
 * GameR::gameState becomes. The tips hand over to each other after delays, so the amounts of time
 * advanced, and their order, are part of what is tested. Two more tests cover the newcomer gift
 * dialog and the weapon offer, which share the same game state and static script pointers.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "game/state/game_manager_r.h"
#include "game/state/guns.h"
#include "game/state/player_prefs.h"
#include "tests/ui/ingame/map_scene_fixture.h"
#include "ui/ingame/fire_btn_click_guide.h"
#include "ui/ingame/play_ui.h"
#include "ui/menus/guide_play.h"
#include "ui/menus/new_p_gift_ui.h"
#include "ui/menus/wp_recommend.h"

namespace {

class GuidePlayTest : public map_testing::MapSceneTest {
protected:
  // Dereferenced without a check, so the loaded scene must already have set the script pointer.
  GuidePlay& guide() { return *GuidePlay::guidePlayScript; }
  engine::GameObject* tip(const std::string& path) {
    return under(guide().guidePlayObj.get(), path);
  }
  // Looks at the whole parent chain, so a tip that is active itself still counts as hidden while
  // guidePlayObj is closed. The path must exist, because the result is not checked for null.
  bool tipShown(const std::string& path) { return tip(path)->activeInHierarchy(); }
  // A real touch on a tip (down, and up a frame later).
  void touch(const std::string& path) {
    // A failed ASSERT leaves only this helper, so the calling test goes on after a tap that found
    // nothing.
    ASSERT_GE(engine::Input::get().tapWidget(path), 0) << path;
    world().stepFrames(2);
  }
  // Calls the press handler directly and sends no release, which lets a test fire several times
  // without playing touches.
  void fire() { tip("guide1/sfy/FireBtn")->get<FireBtnClickGuide>()->OnPress(true); }
};

TEST_F(GuidePlayTest, TheFirstChainLeadsFromMovingToReloadingAndGrantsTheMagazinesOnce) {
  EXPECT_TRUE(guide().guidedStep1) << "the first part reads done once the tutorial exists";
  WeaponR& held = *GameR::weaponManager->GetCurSelectWeapon();
  guide().ShowMoveAroundDelay();
  EXPECT_EQ(GameR::gameState, GameState::GUIDEPLAY);
  ASSERT_TRUE(tipShown("guide2/MoveAround"));
  touch("guide2/MoveAround");
  // The second touch lands before the tip's delay has run out. The chain must still move one step
  // only, to RotateAround, and stay in GUIDEPLAY.
  touch("guide2/MoveAround");
  world().advance(2.1);
  EXPECT_FALSE(tipShown("guide2/MoveAround"));
  EXPECT_TRUE(tipShown("guide2/RotateAround"));
  EXPECT_EQ(GameR::gameState, GameState::GUIDEPLAY);
  touch("guide2/RotateAround");
  world().advance(2.1);
  EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY) << "between the tips the mission plays";
  EXPECT_FALSE(guide().guidePlayObj->activeSelf());
  world().advance(1.3);
  ASSERT_TRUE(tipShown("guide1/sfy/FireBtn"));
  EXPECT_EQ(GameR::gameState, GameState::GUIDEPLAY);
  touch("guide1/sfy/FireBtn");
  world().advance(3.1);
  EXPECT_FALSE(tipShown("guide1/sfy/FireBtn"));
  ASSERT_TRUE(tipShown("guide1/ClipCount"));

  // Both values are read just before the touch: the magazines must add 5 while the coins end where
  // they began, because grant and price cancel out.
  int coins = player().coins;
  int clips = held.clips;
  touch("guide1/ClipCount");
  EXPECT_EQ(held.clips, clips + 5) << "five magazines bought";
  EXPECT_EQ(player().coins, coins) << "with the coins granted for them";
  EXPECT_TRUE(tipShown("guide1/sfy/ReloadBtn"));
  // The HUD's own counter under the tip: every click of the tutorial's state comes here.
  touch("leftbottom/ClipCount");
  // Without this count the unchanged magazines below could also mean that the second touch never
  // arrived. Two log lines show that both clicks were handled.
  auto info = logs.lines(engine::log::Level::Info);
  EXPECT_EQ(std::count(info.begin(), info.end(), "btnname:ClipCount"), 2) << "both clicks came";
  EXPECT_EQ(held.clips, clips + 5) << "a second press does nothing";
  EXPECT_EQ(player().coins, coins);

  click(tip("guide1/sfy/ReloadBtn"));
  EXPECT_TRUE(PlayUI::playUIScript->bReload) << "passed on to the HUD";
  EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
  // The default is false, so this passes only when the finished step was really stored.
  EXPECT_TRUE(Persist::PlayerPrefs::GetBool(GuidePlay::kStep1Key, false));
}

TEST_F(GuidePlayTest, TheGrenadeChainSwitchesToTheSwitchTipAfterEveryFire) {
  guide().Show(true, 1, GUIDEINDEX::GenageBtn);
  click(tip("guide1/sfy/GenageBtn"));
  EXPECT_EQ(player().curSelectedGun, static_cast<int>(GUNS::BOMB)) << "the grenade is in hand";
  ASSERT_TRUE(tipShown("guide1/sfy/FireBtn"));
  EXPECT_EQ(GameR::gameState, GameState::GUIDEPLAY);
  // Fires fall at 0, 0.5 and 1.0 s, and the loop ends at 1.5 s with the fire tip still up. The
  // next 0.6 s reach 2.1 s, past the first fire's switch. Another 1.5 s reach 3.6 s, by which time
  // the two later fires have had their 2 s as well.
  for (int i = 0; i < 3; ++i) {
    fire();
    world().advance(0.5);
  }
  EXPECT_TRUE(tipShown("guide1/sfy/FireBtn")) << "2 s after the first fire";
  world().advance(0.6);
  EXPECT_FALSE(tipShown("guide1/sfy/FireBtn"));
  EXPECT_TRUE(tipShown("guide1/sfy/SwitchBtn"));
  world().advance(1.5);
  EXPECT_TRUE(tipShown("guide1/sfy/SwitchBtn")) << "the later fires repeat the same switch";
  click(tip("guide1/sfy/SwitchBtn"));
  EXPECT_FALSE(guide().guidePlayObj->activeSelf());
  EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
}

TEST_F(GuidePlayTest, TheSwitchTipWaitsForNothingOnceTheStateLeftTheTutorial) {
  guide().Show(true, 1, GUIDEINDEX::GenageBtn);
  click(tip("guide1/sfy/GenageBtn"));
  fire();
  // Closing the tutorial right after the fire leaves that fire's delayed switch pending. The 2.5 s
  // below run past its time, and it must not open a tip over normal play.
  guide().Show(false, 1, GUIDEINDEX::FireBtn);
  world().advance(2.5);
  EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
  EXPECT_FALSE(tipShown("guide1/sfy/SwitchBtn"));
}

TEST_F(GuidePlayTest, TheNewcomerGiftRestoresTheStateAndStaysShutOnceTheGiftIsTaken) {
  NewPGiftUI& gift = *NewPGiftUI::newpGiftUIScript;
  hud("NewGift");
  ASSERT_TRUE(gift.newpGiftUIObj->activeSelf());
  EXPECT_EQ(GameR::gameState, GameState::NEWPGIFT);
  int coins = player().coins;
  click(under(gift.newpGiftUIObj.get(), "Close"));
  EXPECT_FALSE(gift.newpGiftUIObj->activeSelf());
  EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
  EXPECT_EQ(player().coins, coins) << "the gift grants nothing";
  EXPECT_FALSE(player().bGift1);

  // PAUSE differs from the usual GAMEPLAY, so this tells a restored state from a fixed one.
  GameR::gameState = GameState::PAUSE;
  gift.ShowNewPGiftUI(true);
  gift.ShowNewPGiftUI(false);
  EXPECT_EQ(GameR::gameState, GameState::PAUSE);

  player().bGift1 = true;
  GameR::gameState = GameState::GAMEPLAY;
  hud("NewGift");
  EXPECT_FALSE(gift.newpGiftUIObj->activeSelf());
  EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
}

// Nothing calls it in the game: the free grenades come first, then every other call offers
// the AK47 from the second finished mission on.
TEST_F(GuidePlayTest, TheWeaponOfferDelayOffersTheGrenadesFirstThenEveryOtherCallTheAk47) {
  WpRecommend& dialog = *WpRecommend::wpRecommendScript;
  engine::GameObject* copy = dialog.wpRecommendObj.get();
  GameR::gameManager->playCount = 0;
  guide().ShowWpRecoDelay();
  EXPECT_FALSE(copy->activeSelf()) << "before any finished mission nothing";
  GameR::gameManager->playCount = 1;
  guide().ShowWpRecoDelay();
  ASSERT_TRUE(copy->activeSelf());
  EXPECT_EQ(dialog.curGun, static_cast<int>(GUNS::BOMB));
  dialog.Show(false, static_cast<int>(GUNS::NULL_));

  // With the grenades marked as taken the offer can move on to the AK47, which is locked first.
  dialog.SetRewardBombGeted(true);
  lock(static_cast<int>(GUNS::AK47));
  GameR::gameManager->playCount = 2;
  // The first and third calls open the dialog and the second does not. popCount ends at 3 although
  // the test makes five calls, so the two calls before this loop are not expected to count.
  for (bool opens : {true, false, true}) {
    guide().ShowWpRecoDelay();
    EXPECT_EQ(copy->activeSelf(), opens) << "call " << GuidePlay::popCount;
    if (opens) {
      EXPECT_EQ(dialog.curGun, static_cast<int>(GUNS::AK47));
    }
    // Closed on every pass, so that the next check sees only what its own call opened.
    dialog.Show(false, static_cast<int>(GUNS::NULL_));
  }
  EXPECT_EQ(GuidePlay::popCount, 3);
}

} // namespace
