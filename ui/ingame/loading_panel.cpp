/*
 * Runs a scene load behind a timed progress bar. Load starts the operation with activation held,
 * stores the finish action and shows the panel; update then counts time and, once loadingTime is
 * reached, releases the scene and runs the action. The static LoadScene finds the panel for
 * callers and loads directly when there is none.
 */
#include "ui/ingame/loading_panel.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/load_op.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/widgets/progress_bar.h"
#include "sdk/core/sdk_mgr.h"

engine::Ref<LoadingPanel> LoadingPanel::LoadingPanelScript;

void LoadingPanel::resetStatics() {
  LoadingPanelScript.reset();
}

void LoadingPanel::describe(engine::ClassBuilder<LoadingPanel>& c) {
  c.field("LoadingPanelObj", &LoadingPanel::LoadingPanelObj)
      .field("uiSlider", &LoadingPanel::uiSlider)
      .field("loadingTime", &LoadingPanel::loadingTime);
}

void LoadingPanel::awake() {
  // Callers may load in the frame the scene starts, before the first update.
  if (!LoadingPanelScript) LoadingPanelScript = this;
}

void LoadingPanel::start() {
  // Overrides whatever awake left, so the panel started last is the one callers reach.
  LoadingPanelScript = this;
}

void LoadingPanel::onDestroy() {
  // A panel that has been replaced must not clear its successor's reference.
  if (LoadingPanelScript.get() == this) LoadingPanelScript.reset();
}

bool LoadingPanel::Load(const std::string& sceneName, Action loadFinishAction) {
  // One load at a time: a second press of a button that loads would queue a second scene.
  if (ao && !ao->isDone()) {
    engine::log::info("LoadingPanel: \"" + sceneName + "\" asked for while a load runs; ignored");
    return false;
  }
  std::shared_ptr<engine::LoadOp> op = engine::World::get().loadSceneAsync(sceneName);
  // Leaves before any state changes, so a failed request neither shows the panel nor replaces the
  // stored action.
  if (!op) return false;
  op->setAllowActivation(false);
  m_LoadFinishAction = std::move(loadFinishAction);
  IsShow = true;
  totalLoadingTime = 0;
  if (engine::GameObject* panel = LoadingPanelObj.get()) panel->setActive(true);
  ao = std::move(op);
  if (engine::ProgressBar* bar = uiSlider.get()) bar->setValue(0);
  if (ZnSDK::SDKMgr* kit = ZnSDK::SDKMgr::Instance()) {
    kit->HideBanner();
    kit->ShowBanner_2("", false);
  }
  return true;
}

bool LoadingPanel::LoadScene(const std::string& sceneName, Action loadFinishAction) {
  if (LoadingPanel* panel = LoadingPanelScript.get())
    return panel->Load(sceneName, std::move(loadFinishAction));
  engine::log::warning("LoadingPanel: no loading panel in this scene; \"" + sceneName +
                       "\" loads at once");
  if (!engine::World::get().loadScene(sceneName)) return false;
  // Without a panel there is no waiting, so the action runs right after the load call succeeds.
  if (loadFinishAction) loadFinishAction();
  return true;
}

void LoadingPanel::update() {
  if (!IsShow) return;
  totalLoadingTime += engine::Time::deltaTime();
  if (totalLoadingTime >= loadingTime) {
    if (ao) ao->setAllowActivation(true);
    IsShow = false;
    if (ZnSDK::SDKMgr* kit = ZnSDK::SDKMgr::Instance()) kit->HideBanner_2();
    // The member is emptied before the call, so the action runs once and anything it stores there
    // itself survives.
    if (Action action = std::exchange(m_LoadFinishAction, nullptr)) action();
  }
  // Also runs in the finishing frame, which leaves the bar full. A loadingTime of zero counts as
  // full and avoids a division by zero.
  if (engine::ProgressBar* bar = uiSlider.get())
    bar->setValue(loadingTime > 0 ? totalLoadingTime / loadingTime : 1.0f);
}
