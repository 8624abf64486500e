#include "game/install_game.h"

#include "engine/scene/world.h"
#include "ui/menus/defense_ui.h"
#include "ui/menus/delay.h"
#include "ui/menus/exit.h"
#include "ui/menus/get_msg.h"
#include "ui/menus/guide_menu.h"
#include "ui/menus/level_s.h"
#include "ui/menus/loading.h"
#include "ui/menus/map_dlg.h"
#include "ui/menus/menu.h"
#include "ui/menus/no_coins.h"
#include "ui/menus/older/exit_fps1.h"
#include "ui/menus/older/level_info_fps1.h"
#include "ui/menus/older/menu_fps1.h"
#include "ui/menus/older/store_fps1.h"
#include "ui/menus/panel_all.h"
#include "ui/menus/play_rate_fps1.h"
#include "ui/menus/store.h"
#include "ui/menus/wp_recommend.h"

// By source file, in path order. The screens' rows are installed here once; each screen puts
// its own back again when it starts.
void installMenus() {
  using engine::registerComponent;
  using engine::World;
  // ui/menus/defense_ui.cpp
  registerComponent<DefenseUI>("DefenseUI");
  World::registerStaticReset("DefenseUI", &DefenseUI::resetStatics);
  DefenseUI::route();
  // ui/menus/delay.cpp
  registerComponent<Delay>("Delay");
  // ui/menus/exit.cpp
  registerComponent<Exit>("Exit");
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
  // ui/menus/level_s.cpp
  registerComponent<LevelS>("LevelS");
  World::registerStaticReset("LevelS", &LevelS::resetStatics);
  LevelS::route();
  // ui/menus/loading.cpp
  registerComponent<Loading>("Loading");
  World::registerStaticReset("Loading", &Loading::resetStatics);
  // ui/menus/map_dlg.cpp
  registerComponent<MapDlg>("MapDlg");
  World::registerStaticReset("MapDlg", &MapDlg::resetStatics);
  MapDlg::route();
  // ui/menus/menu.cpp
  registerComponent<Farrowind::Menu>("Farrowind::Menu");
  World::registerStaticReset("Farrowind::Menu", &Farrowind::Menu::resetStatics);
  Farrowind::Menu::route();
  // ui/menus/no_coins.cpp
  registerComponent<NoCoins>("NoCoins");
  World::registerStaticReset("NoCoins", &NoCoins::resetStatics);
  NoCoins::route();
  // ui/menus/older/exit_fps1.cpp
  registerComponent<ExitFps1>("ExitFps1");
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
  PlayRateFps1::route();
  // ui/menus/store.cpp
  registerComponent<Store>("Store");
  World::registerStaticReset("Store", &Store::resetStatics);
  Store::route();
  // ui/menus/wp_recommend.cpp
  registerComponent<WpRecommend>("WpRecommend");
  World::registerStaticReset("WpRecommend", &WpRecommend::resetStatics);
}
