/*
 * Shows the loading panel and hands each draw pass to sceneLoadProgress, which does the work with
 * the bar. m_completing is the state that follow and complete share, so both must be given the
 * same member.
 */
#include "ui/menus/armory/progress_ui.h"

#include "engine/scene/game_object.h"
#include "engine/widgets/progress_bar.h"
#include "game/state/game_r.h"
#include "ui/ingame/scene_load_progress.h"
#include "ui/ingame/ui_helpers.h"

engine::Ref<ProgressUI> ProgressUI::progressUIScript;

void ProgressUI::resetStatics() {
  progressUIScript.reset();
}

void ProgressUI::describe(engine::ClassBuilder<ProgressUI>& c) {
  c.field("progressUI", &ProgressUI::progressUI)
      .field("slider", &ProgressUI::slider)
      .method("CompleteSlider", &ProgressUI::CompleteSlider);
}

void ProgressUI::awake() {
  progressUIScript = this;
  uiHelpers::setActive(progressUI, false);
}

void ProgressUI::onDestroy() {
  if (progressUIScript.get() == this) progressUIScript.reset();
}

void ProgressUI::ShowProgressUI() {
  GameR::gameState = GameState::PROGRESS;
  uiHelpers::setActive(progressUI, true);
}

void ProgressUI::onDrawPass() {
  engine::GameObject* panel = progressUI.get();
  // A missing or hidden panel does not follow the load; ShowProgressUI must have shown it first.
  if (!panel || !panel->activeInHierarchy()) return;
  sceneLoadProgress::follow(*this, slider.get(), m_completing);
}

void ProgressUI::CompleteSlider() {
  sceneLoadProgress::complete(m_completing);
}
