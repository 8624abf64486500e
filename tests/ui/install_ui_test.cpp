/*
 * Checks what the installation of services/, ui/ingame/ and ui/menus/ leaves in the engine's
 * global registries. Two hand-kept lists, the component types and the static resets, are compared
 * with the registries by identity, number and order. A third list names the game states whose
 * clicks have a handler, and the mission counters are compared by address. The last tests call
 * handlers without their screens and change statics to see a world reset restore them. A class,
 * reset or routed state added to these folders needs its entry here too.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/class_info.h"
#include "engine/scene/world.h"
#include "game/missions/elite_q_mode_manager.h"
#include "game/missions/gangster_manager_s.h"
#include "game/missions/gangster_q_mode_manager.h"
#include "game/missions/hostage_rescue_mode_manager.h"
#include "game/missions/zombie_q_mode_manager.h"
#include "game/state/game_mode.h"
#include "game/state/game_r.h"
#include "game/state/game_state.h"
#include "game/state/guns.h"
#include "services/ads.h"
#include "services/ads_from_resume.h"
#include "services/ads_ids.h"
#include "services/ads_test.h"
#include "services/android_rec_msg.h"
#include "services/consent_admob.h"
#include "services/game_imp.h"
#include "services/game_interface.h"
#include "services/game_manager.h"
#include "services/game_zn.h"
#include "services/logs_zn.h"
#include "services/purchase1.h"
#include "services/zn_ads.h"
#include "tests/engine/scene/world_fixture.h"
#include "ui/ingame/adjust_gui.h"
#include "ui/ingame/arm_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/camera_slider_click.h"
#include "ui/ingame/continue_ui.h"
#include "ui/ingame/effect_adapte.h"
#include "ui/ingame/fire_btn_click.h"
#include "ui/ingame/fire_btn_click_guide.h"
#include "ui/ingame/free_m_or_g_ui.h"
#include "ui/ingame/grenade_ui.h"
#include "ui/ingame/joystick.h"
#include "ui/ingame/load_game.h"
#include "ui/ingame/loading_panel.h"
#include "ui/ingame/medical_ui.h"
#include "ui/ingame/move_r.h"
#include "ui/ingame/over_result_ui.h"
#include "ui/ingame/over_ui.h"
#include "ui/ingame/pause_ui.h"
#include "ui/ingame/play_ui.h"
#include "ui/ingame/qdt.h"
#include "ui/ingame/scroll_view_panel.h"
#include "ui/ingame/sfy.h"
#include "ui/ingame/shop.h"
#include "ui/ingame/show_message.h"
#include "ui/ingame/sub_panel_position.h"
#include "ui/ingame/tj_wp_ui.h"
#include "ui/ingame/try_wp_ui.h"
#include "ui/ingame/weapon_shop.h"
#include "ui/menus/armory/aesw_comm.h"
#include "ui/menus/armory/attribute_ui.h"
#include "ui/menus/armory/common_ui.h"
#include "ui/menus/armory/equip_ui.h"
#include "ui/menus/armory/g_count_and_ai_ui.h"
#include "ui/menus/armory/kefu.h"
#include "ui/menus/armory/level_info_ui.h"
#include "ui/menus/armory/level_ui.h"
#include "ui/menus/armory/map_tween.h"
#include "ui/menus/armory/map_ui.h"
#include "ui/menus/armory/mode_ui.h"
#include "ui/menus/armory/progress_ui.h"
#include "ui/menus/armory/recommand_equiped.h"
#include "ui/menus/armory/setting_ui.h"
#include "ui/menus/armory/shop_ui.h"
#include "ui/menus/armory/upgrade_btn_click.h"
#include "ui/menus/armory/upgrade_tj_ui.h"
#include "ui/menus/armory/upgrade_ui.h"
#include "ui/menus/armory/weapon_ui.h"
#include "ui/menus/defense_ui.h"
#include "ui/menus/delay.h"
#include "ui/menus/exit.h"
#include "ui/menus/get_msg.h"
#include "ui/menus/guide_menu.h"
#include "ui/menus/guide_play.h"
#include "ui/menus/level_s.h"
#include "ui/menus/loading.h"
#include "ui/menus/map_dlg.h"
#include "ui/menus/menu.h"
#include "ui/menus/new_p_gift_ui.h"
#include "ui/menus/no_coins.h"
#include "ui/menus/older/exit_fps1.h"
#include "ui/menus/older/level_info_fps1.h"
#include "ui/menus/older/menu_fps1.h"
#include "ui/menus/older/store_fps1.h"
#include "ui/menus/panel_all.h"
#include "ui/menus/play_rate_fps1.h"
#include "ui/menus/recommend_ui.h"
#include "ui/menus/store.h"
#include "ui/menus/wp_recommend.h"
#include "ui/menus/wp_recommend2.h"

namespace {

using engine::World;

// A component class of services/, ui/ingame/ and ui/menus/ with the name authored data uses.
struct Type {
  std::string name;
  // Points to the class's own static info object, so comparing pointers tells whether two names
  // lead to the same class.
  const engine::ClassInfo* info;
};

// The class is given as a template argument and its name as text, so a mismatch between the C++
// class and its registered name can be seen. The name is taken by value and moved into the result.
template <class T> Type type(std::string name) {
  return {std::move(name), &engine::classInfoStorage<T>()};
}

// This list and kResets do not match one to one. AdsFromResume is a component without a reset
// entry, while AdsIds, GameImp and Shop have resets but are not listed as components.
// Farrowind::Menu is registered with its namespace as part of the name.
std::vector<Type> installedTypes() {
  return {
      type<Ads>("Ads"),
      type<AdsFromResume>("AdsFromResume"),
      type<AdsTest>("AdsTest"),
      type<AndroidRecMsg>("AndroidRecMsg"),
      type<ConsentAdmob>("ConsentAdmob"),
      type<ConsentUI>("ConsentUI"),
      type<LogsZn>("LogsZn"),
      type<LoadLevelUnDestroyZn>("LoadLevelUnDestroyZn"),
      type<Purchase1>("Purchase1"),
      type<ZnAds>("ZnAds"),
      type<AdjustGui>("AdjustGui"),
      type<ArmR>("ArmR"),
      type<BtnClick>("BtnClick"),
      type<CameraSliderClick>("CameraSliderClick"),
      type<ContinueUI>("ContinueUI"),
      type<EffectAdapte>("EffectAdapte"),
      type<FireBtnClick>("FireBtnClick"),
      type<FireBtnClickGuide>("FireBtnClickGuide"),
      type<FreeMOrGUI>("FreeMOrGUI"),
      type<GrenadeUI>("GrenadeUI"),
      type<Joystick>("Joystick"),
      type<LoadGame>("LoadGame"),
      type<LoadLevelUnDestroy>("LoadLevelUnDestroy"),
      type<LoadingPanel>("LoadingPanel"),
      type<MedicalUI>("MedicalUI"),
      type<MoveR>("MoveR"),
      type<OverResultUI>("OverResultUI"),
      type<OverUI>("OverUI"),
      type<PauseUI>("PauseUI"),
      type<PlayUI>("PlayUI"),
      type<QDT>("QDT"),
      type<ScrollViewPanel>("ScrollViewPanel"),
      type<SFY>("SFY"),
      type<ShowMessage>("ShowMessage"),
      type<SubPanelPosition>("SubPanelPosition"),
      type<SubPanelPosition2>("SubPanelPosition2"),
      type<SubPanelPosition3>("SubPanelPosition3"),
      type<TJWpUI>("TJWpUI"),
      type<TryWpUI>("TryWpUI"),
      type<TryWpUIOver>("TryWpUIOver"),
      type<WeaponShop>("WeaponShop"),
      type<AESWComm>("AESWComm"),
      type<AttributeUI>("AttributeUI"),
      type<CommonUI>("CommonUI"),
      type<EquipUI>("EquipUI"),
      type<GCountAndAiUI>("GCountAndAiUI"),
      type<KeFu>("KeFu"),
      type<LevelInfoUI>("LevelInfoUI"),
      type<LevelUI>("LevelUI"),
      type<MapTween>("MapTween"),
      type<MapUI>("MapUI"),
      type<ModeUI>("ModeUI"),
      type<ProgressUI>("ProgressUI"),
      type<RecommandEquiped>("RecommandEquiped"),
      type<SettingUI>("SettingUI"),
      type<ShopUI>("ShopUI"),
      type<UpgradeBtnClick>("UpgradeBtnClick"),
      type<UpgradeTjUI>("UpgradeTjUI"),
      type<UpgradeUI>("UpgradeUI"),
      type<WeaponUI>("WeaponUI"),
      type<DefenseUI>("DefenseUI"),
      type<Delay>("Delay"),
      type<Exit>("Exit"),
      type<GetMsg>("GetMsg"),
      type<GuideMenu>("GuideMenu"),
      type<GuidePlay>("GuidePlay"),
      type<LevelS>("LevelS"),
      type<Loading>("Loading"),
      type<MapDlg>("MapDlg"),
      type<Farrowind::Menu>("Farrowind::Menu"),
      type<NewPGiftUI>("NewPGiftUI"),
      type<NoCoins>("NoCoins"),
      type<ExitFps1>("ExitFps1"),
      type<LevelInfoFps1>("LevelInfoFps1"),
      type<MenuFps1>("MenuFps1"),
      type<StoreFps1>("StoreFps1"),
      type<PanelAll>("PanelAll"),
      type<PlayRateFps1>("PlayRateFps1"),
      type<RecommendUI>("RecommendUI"),
      type<Store>("Store"),
      type<WpRecommend>("WpRecommend"),
      type<WpRecommend2>("WpRecommend2"),
  };
}

// The resets of the three folders, in the order their install lists register them.
const std::vector<std::string> kResets = {
    // services/
    "Ads", "AdsIds", "AdsTq", "AndroidRecMsg", "ConsentAdmob", "ConsentUI", "GameImp",
    "GameInterface", "GameManager", "GameZn", "LogsZn", "LoadLevelUnDestroyZn", "ZnAds",
    // ui/ingame/
    "AdjustGui", "ArmR", "BtnClick", "CameraSliderClick", "ContinueUI", "FireBtnClick",
    "FreeMOrGUI", "GrenadeUI", "LoadLevelUnDestroy", "LoadingPanel", "MedicalUI", "MoveR",
    "OverResultUI", "OverUI", "PauseUI", "PlayUI", "QDT", "Shop", "ShowMessage", "TJWpUI",
    "TryWpUI", "TryWpUIOver", "WeaponShop",
    // ui/menus/
    "AESWComm", "AttributeUI", "CommonUI", "EquipUI", "GCountAndAiUI", "KeFu", "LevelInfoUI",
    "LevelUI", "MapUI", "ModeUI", "ProgressUI", "RecommandEquiped", "SettingUI", "ShopUI",
    "UpgradeBtnClick", "UpgradeTjUI", "UpgradeUI", "WeaponUI", "DefenseUI", "Exit", "GetMsg",
    "GuideMenu", "GuidePlay", "LevelS", "Loading", "MapDlg", "Farrowind::Menu", "NewPGiftUI",
    "NoCoins", "ExitFps1", "LevelInfoFps1", "MenuFps1", "StoreFps1", "PlayRateFps1", "RecommendUI",
    "Store", "WpRecommend", "WpRecommend2"};

// Every state whose clicks a screen of these folders handles.
const std::vector<GameState> kRoutedStates = {
    GameState::CONTINUE,    GameState::OVERRESULT,  GameState::QGAMEOVER, GameState::PAUSE,
    GameState::GAMEPLAY,    GameState::DEFENSEDLG,  GameState::EXIT,      GameState::GETMSG,
    GameState::LEVEL,       GameState::MAPDLG,      GameState::MENU,      GameState::NOCOINS,
    GameState::RATE,        GameState::MAP,         GameState::WEAPON,    GameState::SHOP,
    GameState::SET,         GameState::DEFENSE,     GameState::FREEMORG,  GameState::GRENADESHOP,
    GameState::MEDICALSHOP, GameState::WPRECOMMEND, GameState::GUIDEPLAY, GameState::RECOMMANDUI,
    GameState::GUIDEMENU};

// The state loop runs from 0 up to and including NONE, so it relies on NONE having the highest
// value. A state numbered after it would not be checked.
constexpr int kLastState = static_cast<int>(GameState::NONE);

TEST(InstallUi, TheFoldersComponentTypesAreRegisteredUnderTheirNamesOnly) {
  std::set<const engine::ClassInfo*> ours;
  std::vector<std::string> expected;
  for (const Type& t : installedTypes()) {
    SCOPED_TRACE(t.name);
    // Both directions are checked: the name must find this info object, and the object must carry
    // the same name. An object registered under one name but labelled with another would pass just
    // one of the two.
    EXPECT_EQ(engine::componentType(t.name), t.info);
    EXPECT_EQ(t.info->name, t.name);
    ours.insert(t.info);
    expected.push_back(t.name);
  }
  // No class of these folders is reachable under a second spelling.
  std::vector<std::string> registered;
  // Goes through the names of the whole registry and keeps those that lead to one of our classes.
  // If a class were registered as both "Shop2" and "Store", both names would be kept and the list
  // would be one longer than expected.
  for (const std::string& name : engine::componentTypeNames())
    if (ours.count(engine::componentType(name))) registered.push_back(name);
  // Just the expected names are sorted, so the comparison also relies on componentTypeNames()
  // returning its names in ascending order.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(registered, expected);
}

TEST(InstallUi, TheFoldersResetsRunInOneRunInFileOrder) {
  std::vector<std::string> names = World::staticResetNames();
  // A count of 1 rules out a missing reset as well as one registered twice, which would run twice
  // on each world reset.
  for (const std::string& name : kResets)
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
  auto first = std::find(names.begin(), names.end(), kResets.front());
  ASSERT_NE(first, names.end());
  // Makes sure enough names follow the first one before a range of that length is built. Without
  // it a short registry would send the iterator past the end.
  ASSERT_GE(static_cast<size_t>(names.end() - first), kResets.size());
  // The names must stand next to each other and in the same order as in kResets. A reset of
  // another folder registered in between fails this check, even if the order of ours is right,
  // while resets before or after the run do not matter.
  EXPECT_EQ(std::vector<std::string>(first, first + kResets.size()), kResets);
}

class InstallUiTest : public engine::testing::WorldTest {};

// The rows and the sniper counters are configuration: a test reset keeps them.
TEST_F(InstallUiTest, EveryRoutedStateHasItsRowAndNoOtherDoesAcrossResets) {
  // The first pass sees the tables as the installation left them, and the second sees them after
  // the resetForTest() at the end of the loop. A reset that emptied a table would show up in the
  // second pass alone.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "after the install" : "after a reset");
    for (int n = 0; n <= kLastState; ++n) {
      auto state = static_cast<GameState>(n);
      bool routed =
          std::find(kRoutedStates.begin(), kRoutedStates.end(), state) != kRoutedStates.end();
      // Compared in both directions: a routed state without a handler fails, and so does a handler
      // for a state that kRoutedStates does not name. A new handler therefore needs an entry in
      // that list.
      EXPECT_EQ(BtnClick::hasScreenHandler(state), routed) << gameStateName(state);
    }
    auto sniper = OverUI::missionCounters(GameMode::SniperMode);
    // The lookup returns an optional, and reading an empty one is undefined. The assertion stops
    // the test before the fields are used.
    ASSERT_TRUE(sniper.has_value());
    // Addresses are compared, not values. The row has to point at the live static, so that the
    // result screen reads the count as it stands when the mission ends. A copy of the number would
    // be equal here while both are 0 and still be wrong later.
    EXPECT_EQ(sniper->killedCount, &GangsterManagerS::gCountKilled_DefaultMode);
    EXPECT_EQ(sniper->headshots, &GangsterManagerS::headshots);
    EXPECT_EQ(sniper->playTime, &GangsterManagerS::playTime);
    EXPECT_EQ(sniper->curSelectLevel, &GangsterManagerS::curSelectLevel);
    // The two modes share one manager, so both rows must point at the same counters.
    for (GameMode mode : {GameMode::CompetitiveMode, GameMode::KnifeMode}) {
      auto counters = OverUI::missionCounters(mode);
      ASSERT_TRUE(counters.has_value()) << gameModeName(mode);
      EXPECT_EQ(counters->killedCount, &GangsterQModeManager::killedCount);
      EXPECT_EQ(counters->headshots, &GangsterQModeManager::headshots);
      EXPECT_EQ(counters->playTime, &GangsterQModeManager::playTime);
      // A null level pointer means the mode has no selectable level, so code that uses a row has
      // to test curSelectLevel before reading through it.
      EXPECT_EQ(counters->curSelectLevel, nullptr);
    }
    auto hostage = OverUI::missionCounters(GameMode::HostageRescue);
    ASSERT_TRUE(hostage.has_value());
    EXPECT_EQ(hostage->killedCount, &HostageRescueModeManager::killedCount);
    EXPECT_EQ(hostage->curSelectLevel, &HostageRescueModeManager::curSelectLevel);
    auto zombie = OverUI::missionCounters(GameMode::ZombieMode);
    ASSERT_TRUE(zombie.has_value());
    EXPECT_EQ(zombie->killedCount, &ZombieQModeManager::killedCount);
    EXPECT_EQ(zombie->headshots, &ZombieQModeManager::headshots);
    EXPECT_EQ(zombie->playTime, &ZombieQModeManager::playTime);
    EXPECT_EQ(zombie->curSelectLevel, &ZombieQModeManager::curSelectLevel);
    auto elite = OverUI::missionCounters(GameMode::EliteMode);
    ASSERT_TRUE(elite.has_value());
    EXPECT_EQ(elite->killedCount, &EliteQModeManager::killedCount);
    EXPECT_EQ(elite->headshots, &EliteQModeManager::headshots);
    EXPECT_EQ(elite->playTime, &EliteQModeManager::playTime);
    EXPECT_EQ(elite->curSelectLevel, nullptr) << "the elite mission has no level";
    // Also ends the second pass, which leaves the world reset when the test is over.
    World::get().resetForTest();
  }
}

TEST_F(InstallUiTest, ARowWhoseScreenIsAbsentDoesNothing) {
  for (GameState state : kRoutedStates) {
    SCOPED_TRACE(gameStateName(state));
    GameR::gameState = state;
    // The return value tells that a row exists for the state, not that a screen took the click. No
    // screen has been created in this test, so the handler has to cope with an empty screen
    // pointer and still return true.
    EXPECT_TRUE(BtnClick::callScreenHandler(state));
    // The state was set to the routed one just before, so a handler that changed it despite having
    // no screen would be noticed.
    EXPECT_EQ(GameR::gameState, state);
  }
}

// The resets hold the only copy of the initial values: a dirtied static comes back.
TEST_F(InstallUiTest, AResetPutsTheFoldersStaticsBack) {
  // Each value written here differs from the one expected after the reset, for instance 1 against
  // 2000 for rewardCount. A value equal to the initial one would pass even if its reset did
  // nothing, so a static added to this test needs a different value too.
  Ads::adsManagerClass = "other";
  Ads::bShowZnAd = false;
  Ads::bShowAdmobIng = true;
  AdsIds::rewardCount = 1;
  GameImp::fr = 7;
  // An empty lambda is enough, because the check after the reset asks whether a callback is set
  // and never calls it.
  GameInterface::rewardAction = [] {};
  GameManager::bOrvanRank = false;
  GameManager::bTestMode = true;
  GameZn::packageName = "other";
  GameZn::gameState = GameStateZn::EXIT;
  AdjustGui::xScale = 2;
  ArmR::lSize = 1;
  ArmR::lsSize = 1;
  BtnClick::btnname = "Old";
  BtnClick::enableClick = false;
  CameraSliderClick::bClickCameraSlider = true;
  FireBtnClick::IsAutoFire = true;
  FireBtnClick::AimedFireInterTime = 3;
  PlayUI::gStartCoolTime = 5;
  PlayUI::gCoolTime = 1;
  PlayUI::recoGun = 4;
  QDT::defuseTime = 9;
  Shop::noCoinsDialog = [] {};
  DefenseUI::result = 2;
  LevelS::curSelectLevel = 6;
  LevelS::LScene = "other";
  Farrowind::Menu::bStarted = true;
  Store::LScene = "other";
  WpRecommend::preMainGun = 3;
  WpRecommend::preSubGun = 4;

  // One call runs the registered resets of all three folders, so the checks below do not depend on
  // the order in which the statics were changed.
  World::get().resetForTest();

  EXPECT_EQ(Ads::adsManagerClass, "zn.znsdk.AdsManager");
  EXPECT_TRUE(Ads::bShowZnAd);
  EXPECT_FALSE(Ads::bShowAdmobIng);
  EXPECT_EQ(AdsIds::rewardCount, 2000);
  EXPECT_EQ(GameImp::fr, -1);
  // A callback converts to false when it holds nothing, so this shows that the lambda set above
  // has been dropped.
  EXPECT_FALSE(GameInterface::rewardAction);
  EXPECT_TRUE(GameManager::bOrvanRank);
  EXPECT_FALSE(GameManager::bTestMode);
  EXPECT_EQ(GameZn::packageName, "test");
  EXPECT_EQ(GameZn::gameState, GameStateZn::MENU);
  EXPECT_EQ(AdjustGui::xScale, 0);
  EXPECT_EQ(ArmR::lSize, 8);
  EXPECT_EQ(ArmR::lsSize, 8);
  EXPECT_EQ(BtnClick::btnname, "");
  EXPECT_TRUE(BtnClick::enableClick);
  EXPECT_FALSE(CameraSliderClick::bClickCameraSlider);
  EXPECT_FALSE(FireBtnClick::IsAutoFire);
  EXPECT_FLOAT_EQ(FireBtnClick::AimedFireInterTime, 0.1f);
  EXPECT_EQ(PlayUI::gStartCoolTime, -100);
  EXPECT_EQ(PlayUI::gCoolTime, 10);
  EXPECT_EQ(PlayUI::recoGun, 0);
  EXPECT_EQ(QDT::defuseTime, 0);
  EXPECT_FALSE(Shop::noCoinsDialog);
  // For this result and for the level below, the initial value is -1 and not 0, since 0 could be
  // taken for a real result or the first level.
  EXPECT_EQ(DefenseUI::result, -1);
  EXPECT_EQ(LevelS::curSelectLevel, -1);
  EXPECT_EQ(LevelS::LScene, "map");
  EXPECT_FALSE(Farrowind::Menu::bStarted);
  EXPECT_EQ(Store::LScene, "map");
  // The fields are plain ints while GUNS is a scoped enum, so the constant is cast for the
  // comparison. NULL_ stands for no gun remembered, in the main slot as in the sub slot.
  EXPECT_EQ(WpRecommend::preMainGun, static_cast<int>(GUNS::NULL_));
  EXPECT_EQ(WpRecommend::preSubGun, static_cast<int>(GUNS::NULL_));
}

} // namespace
