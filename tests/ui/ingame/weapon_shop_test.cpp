/*
 * Covers the in-mission weapon panel and the trial offers in a loaded map scene. Both stop time
 * while open, by a time scale of 0, and must set it back to 1 on closing. The panel puts an owned
 * gun in hand, while a trial lends a locked one and remembers the gun it replaced in
 * TryWpUI::preSelectedWp until ResetWp. Tests lock single weapons to decide what is listed or
 * offered.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_grid_layout.h"
#include "engine/ui/ui_text.h"
#include "game/state/guns.h"
#include "game/state/player_prefs.h"
#include "tests/ui/ingame/map_scene_fixture.h"
#include "ui/ingame/play_ui.h"
#include "ui/ingame/try_wp_ui.h"
#include "ui/ingame/weapon_shop.h"

namespace {

constexpr int kAk47 = static_cast<int>(GUNS::AK47);
constexpr int kAwp = static_cast<int>(GUNS::AWP);

class WeaponShopTest : public map_testing::MapSceneTest {
protected:
  WeaponShop& shop() { return *WeaponShop::Instance; }
  engine::GameObject* grid() { return shop().ScrollViewLeft.get(); }
  // Buttons of weapons not owned stay in the grid as inactive children, so the active ones are
  // counted, not the children.
  int listed() {
    int n = 0;
    for (engine::GameObject* b : grid()->children()) n += b->activeSelf() ? 1 : 0;
    return n;
  }
  bool hudShown() { return PlayUI::playUIScript->playUI->activeSelf(); }
};

TEST_F(WeaponShopTest, ThePanelListsOwnedWeaponsOnlyAndAChoiceTakesThatGunInHand) {
  hud("WpBtn");
  ASSERT_TRUE(shop().WeaponShopPanel->activeSelf());
  EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY) << "the state stays as it is";
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(listed(), 23);
  auto* layout = shop().leftGridLayoutGroup.get();
  ASSERT_NE(layout, nullptr);
  EXPECT_FLOAT_EQ(grid()->get<engine::RectTransform>()->sizeDelta.y,
                  (layout->cellSize.y + layout->spacing.y) * 12)
      << "23 buttons, two a row, one row spare";
  // Button numbers start at 1 and weapon indices at 0, so BtnWp5 stands for weapon 4.
  EXPECT_EQ(under(grid(), "BtnWp5/TxtName")->get<engine::UiText>()->getText(), weapon(4).name);

  uiClick(under(grid(), "BtnWp5"));
  EXPECT_FALSE(shop().WeaponShopPanel->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // The choice must reach both the player's data and the weapon manager, which hold the selected
  // gun separately.
  EXPECT_EQ(player().curSelectedGun, 4);
  EXPECT_EQ(GameR::weaponManager->getCurSelectedGun(), 4);

  lock(kAwp);
  // This second HUD button opens the same panel, and the list is brought up to date on opening: 23
  // weapons less the locked one gives 22.
  hud("SwitchBtn");
  EXPECT_EQ(listed(), 22);
  EXPECT_FALSE(under(grid(), "BtnWp20")->activeSelf()) << "a weapon not owned is not listed";
  uiClick(under(shop().WeaponShopPanel.get(), "BtnClose"));
  EXPECT_FALSE(shop().WeaponShopPanel->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(WeaponShopTest, AButtonNumberOutsideTheTableIsIgnored) {
  int gun = player().curSelectedGun;
  // With 23 weapons the valid names run from BtnWp1 to BtnWp23. These three are one past the end,
  // one below the start and not a number.
  for (const char* name : {"BtnWp24", "BtnWp0", "BtnWpX"}) {
    shop().OnClickScrollViewLeft(name);
    EXPECT_EQ(player().curSelectedGun, gun) << name;
  }
  EXPECT_TRUE(logs.contains(engine::log::Level::Warning, "BtnWp24"));
}

TEST_F(WeaponShopTest, TheFirstMissionOffersNoTrialAndEveryOwnedWeaponNone) {
  EXPECT_TRUE(logs.contains(engine::log::Level::Info, "TryWp: First Play"));
  // The default of -1 separates a key never written from the stored 1.
  EXPECT_EQ(Persist::PlayerPrefs::GetInt(TryWpUI::kFirstPlayKey, -1), 1);
  TryWpUI& trial = *TryWpUI::Instance;
  EXPECT_FALSE(trial.TryWpUIPanel->activeSelf());
  // Emptied so that the next log check cannot be met by a line written during the scene's start.
  logs.clear();
  EXPECT_FALSE(trial.Show(true)) << "every weapon is owned";
  EXPECT_TRUE(logs.contains(engine::log::Level::Info, "TryWp: All Weapons Active"));
  EXPECT_FALSE(trial.TryWpUIPanel->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(WeaponShopTest, ATrialGrantedTakesItsGunInHandUntilTheResultGivesTheOldOnesBack) {
  TryWpUI& trial = *TryWpUI::Instance;
  int gun = player().curSelectedGun, mainGun = player().curSelectedMainGun,
      subGun = player().curSelectedSubGun;
  // With a single weapon not owned there is one candidate, which makes the offer predictable.
  lock(kAwp);
  hud("TryWpBtn");
  ASSERT_TRUE(trial.TryWpUIPanel->activeSelf()) << "the button offers one even in a first mission";
  EXPECT_TRUE(logs.contains(engine::log::Level::Info, "TryWp: Weapon Range: 0, AWP"));
  EXPECT_EQ(trial.rWeaponIndex, kAwp);
  EXPECT_TRUE(under(trial.ImgWps.get(), "AWP")->activeSelf());
  EXPECT_FALSE(under(trial.ImgWps.get(), "AK47")->activeSelf());
  EXPECT_EQ(trial.WpName->getText(), "AWP");
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_FALSE(hudShown());

  // trialGrant() returns the callback that grants the trial, and the second pair of brackets runs
  // it at once, so no advertisement is needed.
  trial.trialGrant()();
  EXPECT_FALSE(trial.TryWpUIPanel->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(hudShown());
  EXPECT_EQ(player().curSelectedGun, kAwp);
  EXPECT_EQ(TryWpUI::preSelectedWp, gun);

  // Giving back restores the gun in hand and both equipped slots, then sets preSelectedWp to -1,
  // the value for no trial running.
  TryWpUI::ResetWp();
  EXPECT_EQ(player().curSelectedGun, gun);
  EXPECT_EQ(player().curSelectedMainGun, mainGun);
  EXPECT_EQ(player().curSelectedSubGun, subGun);
  EXPECT_EQ(TryWpUI::preSelectedWp, -1);
}

TEST_F(WeaponShopTest, ASecondTrialInOneMissionGivesBackTheFirstTrialGun) {
  TryWpUI& trial = *TryWpUI::Instance;
  lock(kAwp);
  ASSERT_TRUE(trial.Show(false));
  trial.trialGrant()();
  ASSERT_EQ(player().curSelectedGun, kAwp);
  // Owning the AWP and locking the AK47 moves the single candidate, so the second offer has to be
  // the AK47.
  weapon(kAwp).heldLocked = false;
  lock(kAk47);
  ASSERT_TRUE(trial.Show(false));
  trial.trialGrant()();
  ASSERT_EQ(player().curSelectedGun, kAk47);
  // The second grant overwrites the remembered gun with the one in hand, here the first trial's
  // AWP. The gun held before both trials is no longer known, and ResetWp goes back one step.
  EXPECT_EQ(TryWpUI::preSelectedWp, kAwp);
  TryWpUI::ResetWp();
  EXPECT_EQ(player().curSelectedGun, kAwp);
}

TEST_F(WeaponShopTest, ATrialClosedUnwatchedOrPaidAfterItsSceneLeavesTheSelection) {
  TryWpUI& trial = *TryWpUI::Instance;
  int gun = player().curSelectedGun;
  lock(kAwp);
  ASSERT_TRUE(trial.Show(false));
  uiClick(under(trial.TryWpUIPanel.get(), "ImgBg/BtnClose"));
  EXPECT_FALSE(trial.TryWpUIPanel->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(hudShown());
  EXPECT_EQ(player().curSelectedGun, gun);

  ASSERT_TRUE(trial.Show(false));
  // The callback is taken before the map is loaded again and run afterwards, as a late reward
  // would come. It must notice that its screen is gone and leave the selection alone. The trial
  // reference belongs to the old scene and is not used past this point.
  auto late = trial.trialGrant();
  enterMap();
  late();
  EXPECT_TRUE(logs.contains(engine::log::Level::Warning, "nothing granted"));
  EXPECT_EQ(player().curSelectedGun, gun);
  EXPECT_EQ(TryWpUI::preSelectedWp, -1);
}

// Nothing in the game opens the result screen's trial; called, it equips the trial gun for the
// next mission without taking it in hand and has no close button.
TEST_F(WeaponShopTest, TheResultScreensTrialOnlyEquipsForTheNextMission) {
  TryWpUIOver* trial = TryWpUIOver::Instance2.get();
  ASSERT_NE(trial, nullptr);
  // TryWpUIOver derives from TryWpUI, yet it must not take over the base's Instance, or the HUD's
  // trial would open the wrong screen.
  EXPECT_NE(TryWpUI::Instance.get(), static_cast<TryWpUI*>(trial));
  lock(kAwp);
  int gun = player().curSelectedGun;
  ASSERT_TRUE(trial->Show(true)) << "the first-play skip is the HUD trial's only";
  trial->trialGrant()();
  EXPECT_EQ(player().curSelectedSubGun, kAwp) << "equipped";
  EXPECT_FALSE(trial->TryWpUIPanel->activeSelf());
  EXPECT_EQ(TryWpUI::preSelectedWp, gun);
}

} // namespace
