/*
 * Registers the menu components with the scene engine under text names, hands the World a reset
 * function for those listed with one, and puts click rows into the router for the screens that
 * have a route() call here. No screen is created by this; a scene does that later. The rows of the
 * level list, the map dialog and the main menu look up their screen through a static reference at
 * the moment of a click, so they can be installed before such a screen exists. A new menu
 * component needs its registration here, and a reset as well if it keeps statics.
 */
#include "game/install_game.h"

#include "engine/scene/world.h"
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

// By source file, in path order. The screens' rows are installed here once; each screen puts
// its own back again when it starts.
void installMenus() {
  using engine::registerComponent;
  using engine::World;
  // ui/menus/armory/aesw_comm.cpp
  registerComponent<AESWComm>("AESWComm");
  // The text repeats the name registered just above; keep the two alike when a component is
  // renamed. The function is passed by address, so this line resets nothing itself.
  World::registerStaticReset("AESWComm", &AESWComm::resetStatics);
  // ui/menus/armory/attribute_ui.cpp
  registerComponent<AttributeUI>("AttributeUI");
  World::registerStaticReset("AttributeUI", &AttributeUI::resetStatics);
  // ui/menus/armory/common_ui.cpp
  registerComponent<CommonUI>("CommonUI");
  World::registerStaticReset("CommonUI", &CommonUI::resetStatics);
  // ui/menus/armory/equip_ui.cpp
  registerComponent<EquipUI>("EquipUI");
  World::registerStaticReset("EquipUI", &EquipUI::resetStatics);
  // ui/menus/armory/g_count_and_ai_ui.cpp
  registerComponent<GCountAndAiUI>("GCountAndAiUI");
  World::registerStaticReset("GCountAndAiUI", &GCountAndAiUI::resetStatics);
  // ui/menus/armory/kefu.cpp
  registerComponent<KeFu>("KeFu");
  World::registerStaticReset("KeFu", &KeFu::resetStatics);
  // ui/menus/armory/level_info_ui.cpp
  registerComponent<LevelInfoUI>("LevelInfoUI");
  World::registerStaticReset("LevelInfoUI", &LevelInfoUI::resetStatics);
  // ui/menus/armory/level_ui.cpp
  registerComponent<LevelUI>("LevelUI");
  World::registerStaticReset("LevelUI", &LevelUI::resetStatics);
  // ui/menus/armory/map_tween.cpp
  registerComponent<MapTween>("MapTween");
  // ui/menus/armory/map_ui.cpp
  registerComponent<MapUI>("MapUI");
  // MapTween, registered just before MapUI, has no reset here. If it is ever given a static
  // member, it needs a line like this one, or the old value stays when the other statics are
  // reset.
  World::registerStaticReset("MapUI", &MapUI::resetStatics);
  // ui/menus/armory/mode_ui.cpp
  registerComponent<ModeUI>("ModeUI");
  World::registerStaticReset("ModeUI", &ModeUI::resetStatics);
  // ui/menus/armory/progress_ui.cpp
  registerComponent<ProgressUI>("ProgressUI");
  World::registerStaticReset("ProgressUI", &ProgressUI::resetStatics);
  // ui/menus/armory/recommand_equiped.cpp
  registerComponent<RecommandEquiped>("RecommandEquiped");
  World::registerStaticReset("RecommandEquiped", &RecommandEquiped::resetStatics);
  // ui/menus/armory/setting_ui.cpp
  registerComponent<SettingUI>("SettingUI");
  World::registerStaticReset("SettingUI", &SettingUI::resetStatics);
  // ui/menus/armory/shop_ui.cpp
  registerComponent<ShopUI>("ShopUI");
  World::registerStaticReset("ShopUI", &ShopUI::resetStatics);
  // ui/menus/armory/upgrade_btn_click.cpp
  registerComponent<UpgradeBtnClick>("UpgradeBtnClick");
  World::registerStaticReset("UpgradeBtnClick", &UpgradeBtnClick::resetStatics);
  // ui/menus/armory/upgrade_tj_ui.cpp
  registerComponent<UpgradeTjUI>("UpgradeTjUI");
  World::registerStaticReset("UpgradeTjUI", &UpgradeTjUI::resetStatics);
  // ui/menus/armory/upgrade_ui.cpp
  registerComponent<UpgradeUI>("UpgradeUI");
  World::registerStaticReset("UpgradeUI", &UpgradeUI::resetStatics);
  // ui/menus/armory/weapon_ui.cpp
  registerComponent<WeaponUI>("WeaponUI");
  World::registerStaticReset("WeaponUI", &WeaponUI::resetStatics);
  // ui/menus/defense_ui.cpp
  registerComponent<DefenseUI>("DefenseUI");
  World::registerStaticReset("DefenseUI", &DefenseUI::resetStatics);
  // The first row to be installed. The armory components above get a registration and, MapTween
  // aside, a reset, but no row from this function.
  DefenseUI::route();
  // ui/menus/delay.cpp
  registerComponent<Delay>("Delay");
  // ui/menus/exit.cpp
  registerComponent<Exit>("Exit");
  // Delay, just above, gets neither a reset nor a row; PanelAll further down is registered in the
  // same bare way.
  World::registerStaticReset("Exit", &Exit::resetStatics);
  Exit::route();
  // ui/menus/get_msg.cpp
  registerComponent<GetMsg>("GetMsg");
  World::registerStaticReset("GetMsg", &GetMsg::resetStatics);
  GetMsg::route();
  // ui/menus/guide_menu.cpp
  registerComponent<GuideMenu>("GuideMenu");
  World::registerStaticReset("GuideMenu", &GuideMenu::resetStatics);
  GuideMenu::route();
  // ui/menus/guide_play.cpp
  registerComponent<GuidePlay>("GuidePlay");
  // Besides the reference to the live overlay, GuidePlay keeps the counter popCount in a static.
  // Both outlast the component, so destroying the overlay does not by itself bring the counter
  // back to its start.
  World::registerStaticReset("GuidePlay", &GuidePlay::resetStatics);
  // Installs a click row and a press row for the one state GUIDEPLAY, where LevelS, MapDlg and
  // Menu install a click row alone.
  GuidePlay::route();
  // ui/menus/level_s.cpp
  registerComponent<LevelS>("LevelS");
  // After this reset curSelectLevel is -1 and LScene is the bare prefix "map". ShowLevel() and
  // ShowLoading() replace them with a real level and a numbered scene name.
  World::registerStaticReset("LevelS", &LevelS::resetStatics);
  // Covers GameState::LEVEL. When no level list is alive, the row finds an empty reference and the
  // click does nothing.
  LevelS::route();
  // ui/menus/loading.cpp
  registerComponent<Loading>("Loading");
  // No row follows for the splash: Loading has no click handler and is ended by its timed call or
  // by the advertisement's callback.
  World::registerStaticReset("Loading", &Loading::resetStatics);
  // ui/menus/map_dlg.cpp
  registerComponent<MapDlg>("MapDlg");
  // Clears the dialog reference alone. The map to unlock and its count of watched advertisements
  // are held through the map manager and are not touched by it.
  World::registerStaticReset("MapDlg", &MapDlg::resetStatics);
  MapDlg::route();
  // ui/menus/menu.cpp
  registerComponent<Farrowind::Menu>("Farrowind::Menu");
  // The namespace is part of the registered text, which also keeps this menu apart from MenuFps1
  // below. The reset clears bStarted too, so the next Menu::start() takes the path of a first
  // visit and looks for the splash.
  World::registerStaticReset("Farrowind::Menu", &Farrowind::Menu::resetStatics);
  Farrowind::Menu::route();
  // ui/menus/new_p_gift_ui.cpp
  registerComponent<NewPGiftUI>("NewPGiftUI");
  World::registerStaticReset("NewPGiftUI", &NewPGiftUI::resetStatics);
  // ui/menus/no_coins.cpp
  registerComponent<NoCoins>("NoCoins");
  World::registerStaticReset("NoCoins", &NoCoins::resetStatics);
  NoCoins::route();
  // ui/menus/older/exit_fps1.cpp
  registerComponent<ExitFps1>("ExitFps1");
  // ExitFps1 is a type of its own beside Exit, with its own name and its own reset; it gets no row
  // here.
  World::registerStaticReset("ExitFps1", &ExitFps1::resetStatics);
  // ui/menus/older/level_info_fps1.cpp
  registerComponent<LevelInfoFps1>("LevelInfoFps1");
  World::registerStaticReset("LevelInfoFps1", &LevelInfoFps1::resetStatics);
  // ui/menus/older/menu_fps1.cpp
  registerComponent<MenuFps1>("MenuFps1");
  World::registerStaticReset("MenuFps1", &MenuFps1::resetStatics);
  // ui/menus/older/store_fps1.cpp
  registerComponent<StoreFps1>("StoreFps1");
  World::registerStaticReset("StoreFps1", &StoreFps1::resetStatics);
  // ui/menus/panel_all.cpp
  registerComponent<PanelAll>("PanelAll");
  // ui/menus/play_rate_fps1.cpp
  registerComponent<PlayRateFps1>("PlayRateFps1");
  World::registerStaticReset("PlayRateFps1", &PlayRateFps1::resetStatics);
  // Of the Fps1 components in this list, this is the one with a row.
  PlayRateFps1::route();
  // ui/menus/recommend_ui.cpp
  registerComponent<RecommendUI>("RecommendUI");
  World::registerStaticReset("RecommendUI", &RecommendUI::resetStatics);
  RecommendUI::route();
  // ui/menus/store.cpp
  registerComponent<Store>("Store");
  World::registerStaticReset("Store", &Store::resetStatics);
  // The level list calls Store::StoreBtnResponse() itself for names it does not know, so store
  // buttons are served in the state LEVEL without going through this row.
  Store::route();
  // ui/menus/wp_recommend.cpp
  registerComponent<WpRecommend>("WpRecommend");
  World::registerStaticReset("WpRecommend", &WpRecommend::resetStatics);
  WpRecommend::route();
  // ui/menus/wp_recommend2.cpp
  registerComponent<WpRecommend2>("WpRecommend2");
  // Unlike WpRecommend just above, WpRecommend2 gets no row here.
  World::registerStaticReset("WpRecommend2", &WpRecommend2::resetStatics);
}
