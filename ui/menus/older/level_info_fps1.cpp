/*
 * Fills a mission briefing from the current mode and level, then loads the map behind a progress
 * bar. OnClick() passes the clicked name to onClickNamed(), where "PlayBtn" starts an asynchronous
 * load with activation held back and moves the state to PROGRESS. onDrawPass() hands the bar to
 * sceneLoadProgress, and m_completing is the flag it shares with CompleteSlider().
 */
#include "ui/menus/older/level_info_fps1.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/load_op.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/progress_bar.h"
#include "game/missions/break_bomb_mode_manager.h"
#include "game/missions/hostage_rescue_mode_manager.h"
#include "game/missions/numerical_break_bomb_mode_manager.h"
#include "game/missions/numerical_hostage_rescue_mode_manager.h"
#include "game/state/game_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"
#include "ui/ingame/scene_load_progress.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/older/older_click.h"
#include "ui/menus/older/store_fps1.h"

engine::Ref<LevelInfoFps1> LevelInfoFps1::levelInfoFps1;
std::string LevelInfoFps1::LScene;

void LevelInfoFps1::resetStatics() {
  levelInfoFps1.reset();
  // Back to the bare prefix; loadScene() writes the whole name before it loads.
  LScene = "map";
}

void LevelInfoFps1::describe(engine::ClassBuilder<LevelInfoFps1>& c) {
  c.field("levelInfo", &LevelInfoFps1::levelInfo)
      .field("task", &LevelInfoFps1::task)
      .field("task2", &LevelInfoFps1::task2)
      .field("slider", &LevelInfoFps1::slider)
      .method("OnClick", &LevelInfoFps1::OnClick)
      .method("CompleteSlider", &LevelInfoFps1::CompleteSlider);
}

void LevelInfoFps1::awake() {
  levelInfoFps1 = this;
  uiHelpers::setActive(levelInfo, false);
}

void LevelInfoFps1::onDestroy() {
  if (levelInfoFps1.get() == this) levelInfoFps1.reset();
}

void LevelInfoFps1::ShowLevelInfo(bool bShow) {
  if (!bShow) {
    // Hiding leaves gameState as it is; whoever closes the briefing has to see to the next state.
    uiHelpers::setActive(levelInfo, false);
    return;
  }
  // The bar stays hidden until "PlayBtn", even if it was left on in the scene.
  uiHelpers::setActiveOf(slider, false);
  GameR::gameState = GameState::LEVELINFO;
  uiHelpers::setActive(levelInfo, true);
  // Without a mode manager the mode counts as SniperMode, which neither branch below handles, so
  // both labels keep their old text.
  GameMode mode = GameR::modeManager ? GameR::modeManager->curMode : GameMode::SniperMode;
  using engine::text::formatInt;
  if (mode == GameMode::HostageRescue) {
    int l = HostageRescueModeManager::curSelectLevel;
    uiHelpers::setText(
        task, "Rescue Hostages:" +
                  formatInt(NumericalHostageRescueModeManager::getNeedRescueHostageCount(l)));
    uiHelpers::setText(task2,
                       "Kill Gangsters:" +
                           formatInt(NumericalHostageRescueModeManager::getGangstersCount(l)));
  } else if (mode == GameMode::BreakBomb) {
    int l = BreakBombModeManager::curSelectLevel;
    uiHelpers::setText(
        task, "Defuse Bombs:" + formatInt(NumericalBreakBombModeManager::getNeedBreakBombCount(l)));
    uiHelpers::setText(task2, "Kill Gangsters:" +
                                  formatInt(NumericalBreakBombModeManager::getGangstersCount(l)));
  }
}

void LevelInfoFps1::OnClick() {
  onClickNamed(olderClick::clickedName());
}

void LevelInfoFps1::onClickNamed(const std::string& name) {
  // Once a load has begun, clicks are dropped, so a second "PlayBtn" cannot start another one.
  if (GameR::gameState == GameState::PROGRESS) return;
  engine::log::info("LevelInfoFps1: " + name);
  if (name == "PlayBtn") {
    // The store's sliders write these two fields directly; here the same values go through their
    // setters before the map loads.
    GameR::SetSensitivityValue(GameR::sensitivityValue);
    GameR::SetSmoothSpeed(GameR::smoothSpeed);
    // Comes before ShowProgressUI(), so GameR::async is already assigned when the state turns to
    // PROGRESS.
    loadScene();
    ShowProgressUI();
  } else if (name == "CloseBtn") {
    ShowLevelInfo(false);
    if (StoreFps1* store = StoreFps1::storeScript.get()) store->ShowLevel(true);
  }
  olderClick::clickSound();
}

void LevelInfoFps1::ShowProgressUI() {
  GameR::gameState = GameState::PROGRESS;
  uiHelpers::setActiveOf(slider, true);
}

void LevelInfoFps1::loadScene() {
  // A curMapIndex1 of 3 gives "map3"; without a map manager the name is "map1".
  LScene = "map" + engine::text::formatInt(GameR::mapManager ? GameR::mapManager->curMapIndex1 : 1);
  engine::log::info("LevelInfoFps1: loading " + LScene);
  GameR::async = engine::World::get().loadSceneAsync(LScene);
  // Keeps the loaded scene from switching in by itself before the bar is done. The result is
  // checked because it may be null.
  if (GameR::async) GameR::async->setAllowActivation(false);
}

void LevelInfoFps1::onDrawPass() {
  sceneLoadProgress::follow(*this, slider.get(), m_completing);
}

void LevelInfoFps1::CompleteSlider() {
  sceneLoadProgress::complete(m_completing);
}
