/*
 * Wires the in-mission screens into the engine before any of them runs. Component classes are
 * registered under a string name, classes with static state hand the world a reset function, and
 * screens with their own buttons add a handler to the click router through route(). The result
 * panel also receives, per game mode, the addresses of the mission managers' static counters,
 * which it reads and partly writes when a mission ends. A new screen needs its registration here,
 * plus a reset if it keeps statics.
 */
#include "game/install_game.h"

#include "engine/scene/world.h"
#include "game/missions/break_bomb_mode_manager.h"
#include "game/missions/elite_q_mode_manager.h"
#include "game/missions/gangster_manager_s.h"
#include "game/missions/gangster_q_mode_manager.h"
#include "game/missions/hostage_rescue_mode_manager.h"
#include "game/missions/zombie_q_mode_manager.h"
#include "game/state/game_mode.h"
#include "ui/ingame/adjust_gui.h"
#include "ui/ingame/arm_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/camera_slider_click.h"
#include "ui/ingame/continue_ui.h"
#include "ui/ingame/effect_adapte.h"
#include "ui/ingame/fire_btn_click.h"
#include "ui/ingame/fire_btn_click_guide.h"
#include "ui/ingame/joystick.h"
#include "ui/ingame/loading_panel.h"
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

// By source file, in path order.
void installIngameUi() {
  using engine::registerComponent;
  using engine::World;
  // ui/ingame/adjust_gui.cpp
  registerComponent<AdjustGui>("AdjustGui");
  // Just the function's address is handed over under the class name; nothing is reset at this
  // point.
  World::registerStaticReset("AdjustGui", &AdjustGui::resetStatics);
  // ui/ingame/arm_r.cpp
  registerComponent<ArmR>("ArmR");
  World::registerStaticReset("ArmR", &ArmR::resetStatics);
  // ui/ingame/btn_click.cpp
  registerComponent<BtnClick>("BtnClick");
  World::registerStaticReset("BtnClick", &BtnClick::resetStatics);
  // ui/ingame/camera_slider_click.cpp
  registerComponent<CameraSliderClick>("CameraSliderClick");
  World::registerStaticReset("CameraSliderClick", &CameraSliderClick::resetStatics);
  // ui/ingame/continue_ui.cpp
  registerComponent<ContinueUI>("ContinueUI");
  World::registerStaticReset("ContinueUI", &ContinueUI::resetStatics);
  ContinueUI::route();
  // ui/ingame/effect_adapte.cpp
  registerComponent<EffectAdapte>("EffectAdapte");
  // ui/ingame/fire_btn_click.cpp
  registerComponent<FireBtnClick>("FireBtnClick");
  World::registerStaticReset("FireBtnClick", &FireBtnClick::resetStatics);
  // ui/ingame/fire_btn_click_guide.cpp
  registerComponent<FireBtnClickGuide>("FireBtnClickGuide");
  // ui/ingame/joystick.cpp
  registerComponent<Joystick>("Joystick");
  // ui/ingame/loading_panel.cpp
  registerComponent<LoadingPanel>("LoadingPanel");
  // This reset drops the static reference to the panel. The load operation and the finish action
  // are members of the panel object, so it does not touch them.
  World::registerStaticReset("LoadingPanel", &LoadingPanel::resetStatics);
  // ui/ingame/move_r.cpp
  registerComponent<MoveR>("MoveR");
  // MoveR's static state is a file-local reference in its own source, so the reset function is the
  // way to clear it from outside.
  World::registerStaticReset("MoveR", &MoveR::resetStatics);
  // ui/ingame/over_result_ui.cpp
  registerComponent<OverResultUI>("OverResultUI");
  World::registerStaticReset("OverResultUI", &OverResultUI::resetStatics);
  // Binds GameState::OVERRESULT to a handler that looks the banner up at click time, so the row
  // can be installed before a scene holds a banner.
  OverResultUI::route();
  // ui/ingame/over_ui.cpp: each mission's figures come from its manager's statics; the knife
  // mode runs on the competitive manager.
  registerComponent<OverUI>("OverUI");
  // This reset clears the panel reference and the mission-ended flag but keeps the counters
  // installed below, so they need no second installation after a reset.
  World::registerStaticReset("OverUI", &OverUI::resetStatics);
  // The panel keeps these addresses, so the figures are read at the moment a mission ends and not
  // copied here. The last one, the level, is also written: a win raises it by one and a restart
  // after that win lowers it again.
  OverUI::setMissionCounters(GameMode::SniperMode,
                             OverUI::MissionCounters{&GangsterManagerS::gCountKilled_DefaultMode,
                                                     &GangsterManagerS::headshots,
                                                     &GangsterManagerS::playTime,
                                                     &GangsterManagerS::curSelectLevel});
  // Both modes get the same addresses. The null level means the mode has none: the panel then
  // stores no stars and advances nothing.
  for (GameMode mode : {GameMode::CompetitiveMode, GameMode::KnifeMode})
    OverUI::setMissionCounters(mode,
                               OverUI::MissionCounters{&GangsterQModeManager::killedCount,
                                                       &GangsterQModeManager::headshots,
                                                       &GangsterQModeManager::playTime, nullptr});
  // With a level pointer the panel can unlock and advance. After a win at level 4 this static
  // holds 5, and "RestartBtn" brings it back to 4 before the scene reloads.
  OverUI::setMissionCounters(GameMode::HostageRescue,
                             OverUI::MissionCounters{&HostageRescueModeManager::killedCount,
                                                     &HostageRescueModeManager::headshots,
                                                     &HostageRescueModeManager::playTime,
                                                     &HostageRescueModeManager::curSelectLevel});
  OverUI::setMissionCounters(GameMode::BreakBomb,
                             OverUI::MissionCounters{&BreakBombModeManager::killedCount,
                                                     &BreakBombModeManager::headshots,
                                                     &BreakBombModeManager::playTime,
                                                     &BreakBombModeManager::curSelectLevel});
  // The level advances on a win here as well, but the restart button does not step it back for
  // this mode.
  OverUI::setMissionCounters(
      GameMode::ZombieMode,
      OverUI::MissionCounters{&ZombieQModeManager::killedCount, &ZombieQModeManager::headshots,
                              &ZombieQModeManager::playTime, &ZombieQModeManager::curSelectLevel});
  // No level pointer, as for the competitive mode. GameMode::MixedMode gets no entry at all, so
  // the panel finds no counters for it and counts zero kills.
  OverUI::setMissionCounters(GameMode::EliteMode,
                             OverUI::MissionCounters{&EliteQModeManager::killedCount,
                                                     &EliteQModeManager::headshots,
                                                     &EliteQModeManager::playTime, nullptr});
  // Ties GameState::QGAMEOVER to the result panel's button handler.
  OverUI::route();
  // ui/ingame/pause_ui.cpp
  registerComponent<PauseUI>("PauseUI");
  World::registerStaticReset("PauseUI", &PauseUI::resetStatics);
  PauseUI::route();
  // ui/ingame/play_ui.cpp
  registerComponent<PlayUI>("PlayUI");
  World::registerStaticReset("PlayUI", &PlayUI::resetStatics);
  PlayUI::route();
  // ui/ingame/qdt.cpp
  registerComponent<QDT>("QDT");
  World::registerStaticReset("QDT", &QDT::resetStatics);
  // ui/ingame/scroll_view_panel.cpp
  registerComponent<ScrollViewPanel>("ScrollViewPanel");
  // ui/ingame/sfy.cpp
  registerComponent<SFY>("SFY");
  // ui/ingame/shop.cpp
  World::registerStaticReset("Shop", &Shop::resetStatics);
  // ui/ingame/show_message.cpp
  registerComponent<ShowMessage>("ShowMessage");
  World::registerStaticReset("ShowMessage", &ShowMessage::resetStatics);
  // ui/ingame/sub_panel_position.cpp
  registerComponent<SubPanelPosition>("SubPanelPosition");
  // One source holds three component classes, and each needs a registered name of its own.
  registerComponent<SubPanelPosition2>("SubPanelPosition2");
  registerComponent<SubPanelPosition3>("SubPanelPosition3");
}
