/*
 * Drives the armory menus through simulated touches and checks the game state, widgets, coins and
 * stored values that follow. The fixture boots the menu scene, moves on to the armory scene and
 * leaves each test on the weapon tab; a test then taps widgets by path and compares the managers
 * behind GameR with what the screen shows. Some tests call a screen's method directly instead, and
 * must first set the static it reads, such as BtnClick::btnname or
 * ZombieQModeManager::curSelectLevel. The map screen opens with a wipe that ignores taps, so tests
 * going past it advance the clock first.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/widgets/progress_bar.h"
#include "game/missions/zombie_q_mode_manager.h"
#include "game/state/game_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"
#include "game/state/prop_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "tests/ui/menus/further_menu_fixture.h"
#include "ui/ingame/btn_click.h"
#include "ui/menus/armory/aesw_comm.h"
#include "ui/menus/armory/level_info_ui.h"
#include "ui/menus/armory/map_ui.h"
#include "ui/menus/armory/shop_ui.h"
#include "ui/menus/armory/upgrade_btn_click.h"
#include "ui/menus/armory/upgrade_tj_ui.h"
#include "ui/menus/armory/upgrade_ui.h"
#include "ui/menus/armory/weapon_ui.h"
#include "ui/menus/store.h"

namespace {

using menus_testing::FurtherMenuTest;

class ArmoryTest : public FurtherMenuTest {
protected:
  // The base set-up has to come first because it starts the world that enterScene then uses.
  // enterScene passes through the menu scene for one frame, which builds the tables the armory
  // screens read.
  void SetUp() override {
    FurtherMenuTest::SetUp();
    enterScene("armory");
  }
  // Looks the gun up by the index selected at the time of the call. The reference stays with that
  // gun, so a test that changes the selection must call again.
  WeaponR& selectedWeapon() {
    return *GameR::weaponManager->GetWeapon(WeaponUI::weaponUIScript->selectedGun());
  }
  // The path must name an existing widget that carries a ProgressBar, since neither lookup is
  // checked before it is dereferenced.
  float bar(const std::string& path) { return ui(path)->get<engine::ProgressBar>()->value(); }
  // Holds the dialog's button for `frames` frames, then lets it go.
  void hold(const std::string& button, int frames) {
    auto target = engine::Input::findClickable(button);
    // A failed assertion here returns from hold only: the test is marked as failed, but its body
    // carries on.
    ASSERT_TRUE(target) << button;
    // The rect holds a corner in x and y and the size in z and w, so a button at x 100 with width
    // 40 is touched at 120.
    glm::vec2 at{target->rect.x + target->rect.z / 2, target->rect.y + target->rect.w / 2};
    engine::Input::get().touchBegin(7, at.x, at.y);
    world().stepFrames(frames);
    engine::Input::get().touchEnd(7);
    // The release needs a frame of its own to be delivered before the caller checks anything.
    world().stepFrames(1);
  }
};

TEST_F(ArmoryTest, TheFrameOpensOnTheWeaponTabAndSwitchModeClosesByState) {
  EXPECT_EQ(GameR::gameState, GameState::WEAPON);
  EXPECT_TRUE(shown("AESWComm/WeaponPanel"));
  EXPECT_FALSE(shown("ModeUI"));
  EXPECT_TRUE(shown("AESWComm/0Weapon/Pitch"));
  struct Tab {
    const char* button;
    GameState state;
    const char* panel;
  };
  // The weapon tab is open at the start, so it comes last: every tap then changes the state, and
  // the loop ends on the tab the next step needs.
  for (auto t : {Tab{"1Equip", GameState::EQUIP, "AESWComm/EquipPanel"},
                 Tab{"2Shop", GameState::SHOP2, "AESWComm/ShopPanel"},
                 Tab{"3Nature", GameState::Attribute, "AESWComm/AttributePanel"},
                 Tab{"0Weapon", GameState::WEAPON, "AESWComm/WeaponPanel"}}) {
    SCOPED_TRACE(t.button);
    ASSERT_TRUE(tap(std::string("AESWComm/") + t.button));
    EXPECT_EQ(GameR::gameState, t.state);
    // Comparing all four panels with the expected one also catches a previous panel left open.
    for (const char* panel : {"AESWComm/WeaponPanel", "AESWComm/EquipPanel", "AESWComm/ShopPanel",
                              "AESWComm/AttributePanel"})
      EXPECT_EQ(shown(panel), std::string(panel) == t.panel) << panel;
    EXPECT_TRUE(shown(std::string("AESWComm/") + t.button + "/Pitch"));
  }
  // From the weapon tab the four panels close, the frame stays.
  ASSERT_TRUE(tap("Header/SwitchMode"));
  EXPECT_EQ(GameR::gameState, GameState::MODE);
  EXPECT_TRUE(shown("ModeUI"));
  EXPECT_TRUE(shown("AESWComm"));
  EXPECT_FALSE(shown("AESWComm/WeaponPanel"));
  ASSERT_TRUE(tap("zombiebtn"));
  EXPECT_EQ(GameR::modeManager->curMode, GameMode::ZombieMode);
  EXPECT_TRUE(shown("ModeUI/zombiebtn/Selected"));
  ASSERT_TRUE(tap("ModeUI/BeginButtom"));
  EXPECT_EQ(spriteOf("Header/ModeSprite"), "zombie 1");
  // From the equipment tab the frame and its panel stay under the mode screen.
  ASSERT_TRUE(tap("AESWComm/1Equip"));
  ASSERT_TRUE(tap("Header/SwitchMode"));
  EXPECT_EQ(GameR::gameState, GameState::MODE);
  EXPECT_TRUE(shown("AESWComm/EquipPanel"));
  // The chain: frame, overview, map screen.
  ASSERT_TRUE(tap("ModeUI/BeginButtom"));
  // The same header button advances one screen per tap, so the state is checked between the two
  // taps.
  ASSERT_TRUE(tap("Header/BeginButtom"));
  EXPECT_EQ(GameR::gameState, GameState::RECOMMANDEQUIPED);
  EXPECT_FALSE(shown("AESWComm"));
  ASSERT_TRUE(tap("Header/BeginButtom"));
  EXPECT_EQ(GameR::gameState, GameState::MAP);
  EXPECT_TRUE(shown("MapUI"));
}

TEST_F(ArmoryTest, AGunAtLevelFiveIsMaxedAndMagazinesAreBoughtAsFarAsTheCoinsGo) {
  WeaponR& gun = selectedWeapon();
  gun.setActive(true, false);
  gun.setLV(5, false);
  // The gun was changed directly, not through a tap, so the panel is told to show its properties
  // again.
  WeaponUI::weaponUIScript->ShowWpProperties();
  player().setCoins(100000);
  ASSERT_TRUE(tap("Detail/UpgradeGroup/Upgrade"));
  EXPECT_EQ(gun.LV, 5);
  EXPECT_EQ(player().coins, 100000);
  EXPECT_EQ(text("Toast"), "LV Maxed, Can't Upgrade");
  for (int k = 1; k <= 5; ++k)
    EXPECT_TRUE(shown("AESWComm/WeaponPanel/Detail/LV" + std::to_string(k)));
  EXPECT_FLOAT_EQ(bar("AESWComm/WeaponPanel/Detail/AttackSlider"), 1.0f) << "1.2 shows as full";
  EXPECT_TRUE(shown("AESWComm/WeaponPanel/Detail/UpgradeGroup/MaxedLv"));

  const int clips = gun.clips;
  // Three and a half prices: were a magazine 100, the purse would hold 350, three would be bought
  // and 50 left, too little for a fourth.
  player().setCoins(3 * gun.clipPrice + gun.clipPrice / 2);
  ASSERT_TRUE(tap("ClipSprite"));
  EXPECT_EQ(gun.clips, clips + 3);
  EXPECT_EQ(player().coins, gun.clipPrice / 2);
  EXPECT_EQ(text("Header/Coins"), std::to_string(gun.clipPrice / 2));
  player().setCoins(0);
  ASSERT_TRUE(tap("ClipSprite"));
  EXPECT_EQ(GameR::gameState, GameState::NOCOINS);
  EXPECT_EQ(gun.clips, clips + 3);
}

TEST_F(ArmoryTest, PackFourSelectsTheFirstItemsWithTheSmallerAmounts) {
  ASSERT_TRUE(tap("AESWComm/2Shop"));
  PropManagerR& props = *GameR::propManager;
  // Starts on another glove, so that the later check for index 0 can only pass if the purchase
  // moved the selection.
  props.setCurSelectedGlove(1);
  // The amounts are checked as differences from these counts, so the test does not depend on the
  // starting stock.
  const int grenades = props.getGrenade(0)->count, gloves = props.getGlove(0)->count,
            armour = props.getArmor(0)->count, decoys = props.decoy->count,
            kits = props.medical->count;
  // One coin below the price of 5000 tests the boundary from the refused side.
  player().setCoins(4999);
  ASSERT_TRUE(tap("ShopPanel/buy4"));
  EXPECT_EQ(GameR::gameState, GameState::NOCOINS) << "too few coins change nothing";
  EXPECT_EQ(props.medical->count, kits);
  // The refusal leaves its own dialog open; it has to be closed to bring the shop back before the
  // second attempt.
  play("click Close\nexpect screen SHOP2\n");
  world().advance(1);
  player().setCoins(5000);
  ASSERT_TRUE(tap("ShopPanel/buy4"));
  EXPECT_EQ(player().coins, 0);
  EXPECT_EQ(props.getGrenade(0)->count, grenades + 5);
  EXPECT_EQ(props.getGlove(0)->count, gloves + 2);
  EXPECT_EQ(props.getArmor(0)->count, armour + 2);
  EXPECT_EQ(props.decoy->count, decoys + 2);
  EXPECT_EQ(props.medical->count, kits + 5);
  EXPECT_EQ(props.curSelectedGlove, 0);
  EXPECT_EQ(props.curSelectedArmor, 0);
  EXPECT_EQ(props.curSelectedGrenade, 0);
}

TEST_F(ArmoryTest, HoldingTheUpgradeButtonPaysStepByStepThroughALevelUp) {
  ASSERT_TRUE(tap("AESWComm/3Nature"));
  ASSERT_TRUE(tap("AttributePanel/UpgradeDefense"));
  ASSERT_EQ(GameR::gameState, GameState::UPGRADEDEFENSE);
  EXPECT_EQ(text("UpgradeUI/Nd"), "Upgrade To 1 Level Need 3050 Coins");
  // Coins for one step of 61 and one left over: the second step is refused.
  player().setCoins(62);
  // The first step takes 61 of the 62 coins and fills 0.06 of the bar. The remaining held frames
  // cannot pay for another, so one coin is left.
  hold("UpgradeUI/UpgradeHold", 5);
  EXPECT_EQ(player().coins, 1);
  EXPECT_FLOAT_EQ(bar("UpgradeUI/DefenseSlider"), 0.06f);
  EXPECT_EQ(text("Toast"), "Not Enough Coins.");
  EXPECT_FALSE(UpgradeBtnClick::bUpgradeBtnPressed);

  // Through a level-up: 16 more steps fill the bar, the next ones cost 67.
  player().setCoins(10000);
  // One step per held frame: the bar already holds one step, and 16 more bring it to 17 * 0.06 =
  // 1.02, past full. The last two frames pay the new price, so 976 + 134 coins go and 8890 remain.
  hold("UpgradeUI/UpgradeHold", 18);
  EXPECT_EQ(player().level, 1);
  EXPECT_EQ(player().coins, 10000 - 16 * 61 - 2 * 67);
  // The bar restarts from zero after the level-up, without the 0.02 overshoot, and two steps make
  // 0.12. The tolerance allows for rounding in the repeated float additions.
  EXPECT_NEAR(bar("UpgradeUI/DefenseSlider"), 0.12f, 1e-5);
  EXPECT_EQ(text("UpgradeUI/LeftDefenseV"), "1");
  EXPECT_EQ(engine::preferences().getInt("P.level"), 1);
  // "OK" at a part-filled bar keeps it; the dialog resumes from it.
  hold("UpgradeUI/UpgradeHold", 6);
  // Read from the bar rather than computed, so the checks below compare the stored value, the
  // panel and the reopened dialog with exactly what was on screen.
  const float part = bar("UpgradeUI/DefenseSlider");
  ASSERT_TRUE(tap("UpgradeUI/OK"));
  EXPECT_EQ(GameR::gameState, GameState::Attribute);
  EXPECT_FALSE(shown("UpgradeUI"));
  EXPECT_FLOAT_EQ(player().levelUpgrade, part);
  EXPECT_FLOAT_EQ(bar("AESWComm/AttributePanel/Defense"), part);
  ASSERT_TRUE(tap("AttributePanel/UpgradeDefense"));
  EXPECT_FLOAT_EQ(bar("UpgradeUI/DefenseSlider"), part);
}

TEST_F(ArmoryTest, AStoredDefenceLevelSurvivesAnArmoryLevelUp) {
  player().setDefLevel(10);
  ASSERT_TRUE(tap("AESWComm/3Nature"));
  ASSERT_TRUE(tap("AttributePanel/UpgradeDefense"));
  player().setCoins(10000);
  // The bar starts empty here, so 17 steps are needed: 16 reach only 0.96.
  hold("UpgradeUI/UpgradeHold", 17);
  ASSERT_EQ(player().level, 1);
  // The previous test finds 1 under this same key after a level-up; here the defence level of 10
  // stored earlier must not be overwritten by the new player level of 1.
  EXPECT_EQ(engine::preferences().getInt("P.level"), 10);
}

TEST_F(ArmoryTest, TheZombieBriefingCountsByLevel) {
  struct Case {
    int level, kills, bosses;
  };
  // Levels 4, 10 and 19 ask for the level plus two, so 10 gives 12, while level 20 drops back to
  // 3. The ultimate boss count is 2 at levels 10 and 20 and 1 at the others listed.
  for (auto c : {Case{1, 1, 1}, Case{2, 1, 1}, Case{3, 3, 1}, Case{4, 6, 1}, Case{10, 12, 2},
                 Case{19, 21, 1}, Case{20, 3, 2}}) {
    SCOPED_TRACE(c.level);
    ZombieQModeManager::curSelectLevel = c.level;
    LevelInfoUI::levelInfoUIScript->ShowLevelInfo();
    EXPECT_EQ(GameR::gameState, GameState::LEVELSELECT);
    EXPECT_EQ(text("LevelInfoUI/Task1"), "Kill Zombies:" + std::to_string(c.kills));
    EXPECT_EQ(text("LevelInfoUI/Task2"), "Kill Medium Bosses:" + std::to_string(c.kills));
    EXPECT_EQ(text("LevelInfoUI/Task3"), "Kill Ultimate Bosses:" + std::to_string(c.bosses));
  }
}

TEST_F(ArmoryTest, ZombieLevelEightTakesTwoPagesAndALockedLevelIsNotChosen) {
  GameR::modeManager->setCurMode(GameMode::ZombieMode);
  // With seven levels to a page, level 8 is the first cell of the second page, which makes it the
  // smallest level that needs two pages.
  GameR::modeManager->zombieModeLevel = 8;
  ZombieQModeManager::curSelectLevel = 2;
  ASSERT_TRUE(tap("Header/SwitchMode"));
  ASSERT_TRUE(tap("ModeUI/BeginButtom"));
  ASSERT_TRUE(tap("Header/BeginButtom"));
  ASSERT_TRUE(tap("Header/BeginButtom"));
  world().advance(2);
  ASSERT_TRUE(tap("Header/BeginButtom"));
  ASSERT_EQ(GameR::gameState, GameState::LEVEL);
  EXPECT_TRUE(shown("LevelUI/Pages/0MapSprite"));
  EXPECT_TRUE(shown("LevelUI/Pages/1MapSprite"));
  // Checks that the widget does not exist at all, which is stronger than its being hidden.
  EXPECT_FALSE(ui("LevelUI/Pages/2MapSprite"));
  for (int k = 1; k <= 7; ++k) {
    SCOPED_TRACE(k);
    const std::string cell = "LevelUI/Pages/1MapSprite/Level" + std::to_string(k);
    EXPECT_EQ(text(cell + "/LevelNum"), std::to_string(7 + k));
    EXPECT_EQ(spriteOf(cell + "/LevelSprite"), k == 1 ? "LevelNormal" : "LevelLock");
    EXPECT_FALSE(shown(cell + "/StarTrough/StarLeft")) << "the zombie mode keeps no stars";
  }
  EXPECT_EQ(spriteOf("LevelUI/Pages/0MapSprite/Level2/LevelSprite"), "NULL");
  // Cell 3 of the second page is level 10, beyond the reached level 8, so the earlier choice of 2
  // must survive the tap.
  ASSERT_TRUE(tap("1MapSprite/Level3/LevelSprite"));
  EXPECT_EQ(ZombieQModeManager::curSelectLevel, 2);
  EXPECT_EQ(GameR::gameState, GameState::LEVEL);
  ASSERT_TRUE(tap("1MapSprite/Level1/LevelSprite"));
  EXPECT_EQ(ZombieQModeManager::curSelectLevel, 8);
  EXPECT_EQ(GameR::gameState, GameState::LEVELSELECT);
}

TEST_F(ArmoryTest, AMapButtonDuringTheWipeIsIgnored) {
  ASSERT_TRUE(tap("Header/BeginButtom"));
  ASSERT_TRUE(tap("Header/BeginButtom"));
  ASSERT_EQ(GameR::gameState, GameState::MAP);
  // No time has passed since the map screen opened, so this tap lands during the wipe and the
  // index stays at 1.
  ASSERT_TRUE(tap("MapUI/3Map"));
  EXPECT_EQ(MapUI::mapIndex, 1);
  world().advance(2);
  EXPECT_EQ(spriteOf("MapUI/Map"), "map1");
  // The identical tap now counts, which shows that the wipe, not the button, caused the first one
  // to be ignored.
  ASSERT_TRUE(tap("MapUI/3Map"));
  EXPECT_EQ(MapUI::mapIndex, 3);
  EXPECT_EQ(GameR::mapManager->curMapIndex1, 3);
  world().advance(2);
  EXPECT_EQ(spriteOf("MapUI/Map"), "map3");
  EXPECT_FLOAT_EQ(ui("MapUI/Map")->get<engine::Sprite>()->fillAmount(), 1.0f);
}

TEST_F(ArmoryTest, TheZombiePreMissionDialogWithNothingToOfferLoadsAtOnce) {
  GameR::modeManager->setCurMode(GameMode::ZombieMode);
  GameR::modeManager->zombieModeLevel = 1;
  player().setLevel(1);
  // Owning all 23 guns leaves the dialog none to offer, so Start goes straight to loading.
  for (int gun = 0; gun < 23; ++gun) GameR::weaponManager->GetWeapon(gun)->setActive(true, false);
  GameR::mapManager->SetCurMapIndex(2);
  ZombieQModeManager::curSelectLevel = 1;
  LevelInfoUI::levelInfoUIScript->ShowLevelInfo();
  ASSERT_TRUE(tap("LevelInfoUI/Start"));
  EXPECT_EQ(GameR::gameState, GameState::PROGRESS);
  EXPECT_EQ(UpgradeTjUI::LScene, "map2");
  world().advance(2);
  EXPECT_EQ(world().activeScene().name, "map2");
}

TEST_F(ArmoryTest, BackInTheMenuSceneAfterAMissionTheStoreTabsAnswer) {
  ASSERT_TRUE(tap("Header/BeginButtom"));
  ASSERT_TRUE(tap("Header/BeginButtom"));
  world().advance(2);
  ASSERT_TRUE(tap("Header/BeginButtom"));
  // Whether an offer comes up depends on the player's state, so the dialog is dismissed only if it
  // is there.
  if (shown("UpgradeTjUI")) {
    ASSERT_TRUE(tap("UpgradeTjUI/OK"));
  }
  world().advance(2);
  ASSERT_EQ(world().activeScene().name, "map1");
  // The result screen's "MenuBtn" loads the menu scene.
  ASSERT_TRUE(world().loadScene("UI2"));
  world().stepFrames(2);
  // Leaving the menu scene and loading it again must set the static store pointer anew, since the
  // tab clicks below rely on it.
  ASSERT_NE(Store::storeScript.get(), nullptr);
  play("click Defense\nexpect screen DEFENSE\nclick TabMap\nexpect screen MAP\n"
       "click Weapon\nexpect screen WEAPON\n");
}

TEST_F(ArmoryTest, ANumberOutsideItsListIsIgnoredWithALogLine) {
  player().setCoins(100000);
  ASSERT_TRUE(tap("Header/BeginButtom"));
  ASSERT_TRUE(tap("Header/BeginButtom"));
  // Waits out the wipe, so that the map case is rejected for its number and not because of the
  // animation.
  world().advance(2);
  struct Case {
    const char* button;
    void (*handler)();
  };
  // Three names carry a number outside their list and "buyx" carries none; both kinds must end in
  // a single warning that quotes the name.
  for (auto c : {Case{"buy7", [] { ShopUI::shopUIScript->ShopBtnResponse(); }},
                 Case{"buyx", [] { ShopUI::shopUIScript->ShopBtnResponse(); }},
                 Case{"9Map", [] { MapUI::mapScript->MapBtnResponse(); }},
                 Case{"Weapon99", [] { WeaponUI::weaponUIScript->WeaponBtnResponse(); }}}) {
    SCOPED_TRACE(c.button);
    // Drops the previous case's warning, which would otherwise break the count of one.
    log.clear();
    // The handlers take no argument and read the pressed button's name from this static.
    BtnClick::btnname = c.button;
    c.handler();
    auto warnings = log.lines(engine::log::Level::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.button), std::string::npos) << warnings[0];
    EXPECT_EQ(player().coins, 100000);
    EXPECT_EQ(MapUI::mapIndex, 1);
  }
}

TEST_F(ArmoryTest, AGloveBoughtFromTheListIsEquippedAKitOnlyCounts) {
  PropManagerR& props = *GameR::propManager;
  ASSERT_GE(props.gloves.size(), 2u);
  // Selects glove 0 first, so that ending on 1 proves that buying also equips.
  props.setCurSelectedGlove(0);
  player().setCoins(1000000);
  ASSERT_TRUE(tap("AESWComm/1Equip"));
  EXPECT_TRUE(shown("AESWComm/EquipPanel/Items/Frame1"));
  EXPECT_EQ(text("AESWComm/EquipPanel/Items/Frame1/Title"), props.gloves[1]->name);
  const int gloves = props.gloves[1]->count;
  ASSERT_TRUE(tap("Frame1/ButtonBuy"));
  EXPECT_EQ(props.gloves[1]->count, gloves + 1);
  EXPECT_EQ(props.curSelectedGlove, 1);
  EXPECT_EQ(text("AESWComm/EquipPanel/Items/Frame1/equip"), "Equiped");
  EXPECT_EQ(player().coins, 1000000 - props.gloves[1]->price);

  ASSERT_TRUE(tap("EquipPanel/2Item1"));
  EXPECT_FALSE(ui("AESWComm/EquipPanel/Items/Frame1")) << "one row for the medical kits";
  const int kits = props.medical->count;
  ASSERT_TRUE(tap("Frame0/ButtonBuy"));
  EXPECT_EQ(props.medical->count, kits + 1);
  // Buying a kit raises its count but must leave the glove equipped above selected.
  EXPECT_EQ(props.curSelectedGlove, 1);
  // The slots show the kits now held.
  EXPECT_TRUE(shown("AESWComm/EquipPanel/Slot2/prop"));
  EXPECT_FALSE(shown("AESWComm/EquipPanel/Slot2/Label"));
}

TEST_F(ArmoryTest, TheSettingsDialogAndTheServiceDialogGiveBackTheStateTheyCovered) {
  const float sensitivity = GameR::sensitivityValue;
  ASSERT_TRUE(tap("AESWComm/Set"));
  EXPECT_EQ(GameR::gameState, GameState::SETTING);
  // The taps below assume that sound starts switched on, when MOn is the button visible; tapping
  // it switches sound off and swaps in MOff.
  ASSERT_TRUE(GameR::bSound);
  EXPECT_TRUE(shown("SettingUI/MOn"));
  EXPECT_FALSE(shown("SettingUI/MOff"));
  ASSERT_TRUE(tap("SettingUI/MOn"));
  EXPECT_FALSE(GameR::bSound);
  EXPECT_TRUE(shown("SettingUI/MOff"));
  EXPECT_FALSE(shown("SettingUI/MOn"));
  ASSERT_TRUE(tap("SettingUI/MOff"));
  EXPECT_TRUE(GameR::bSound);
  EXPECT_TRUE(shown("SettingUI/MOn"));
  ASSERT_TRUE(tap("SettingUI/OK"));
  EXPECT_EQ(GameR::gameState, GameState::WEAPON);
  EXPECT_FLOAT_EQ(GameR::sensitivityValue, sensitivity) << "an untouched slider changes nothing";
  EXPECT_FALSE(shown("SettingUI"));
  ASSERT_TRUE(tap("AESWComm/KeFu"));
  EXPECT_EQ(GameR::gameState, GameState::KEFU);
  ASSERT_TRUE(tap("KeFu/OK"));
  EXPECT_EQ(GameR::gameState, GameState::WEAPON);
  EXPECT_FALSE(shown("KeFu"));
  // Another name reaching the frame only highlights the open tab again.
  BtnClick::btnname = "FeedBack";
  AESWComm::aeswComm->AESWCommBtnResponse();
  EXPECT_EQ(GameR::gameState, GameState::WEAPON);
  EXPECT_TRUE(shown("AESWComm/0Weapon/Pitch"));
}

} // namespace
