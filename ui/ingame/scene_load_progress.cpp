/*
 * Moves a loading bar along with an asynchronous load and ends the wait in two steps. `follow`
 * runs again and again, and near the end it arms one timed call; that call reaches `complete`,
 * which lets the load activate. The screen's own flag links the two.
 */
#include "ui/ingame/scene_load_progress.h"

#include "engine/scene/load_op.h"
#include "engine/scene/world.h"
#include "engine/widgets/progress_bar.h"
#include "game/state/game_r.h"
#include "game/state/game_state.h"

namespace sceneLoadProgress {

namespace {

constexpr float kCompleteDelay = 0.1f;
constexpr float kLoadNearlyDone = 0.9f;

} // namespace

void follow(engine::Component& screen, engine::ProgressBar* bar, bool& completing) {
  if (GameR::gameState != GameState::PROGRESS) return;
  engine::LoadOp* op = GameR::async.get();
  if (!op) return;
  if (bar) bar->setValue(op->progress());
  // Either sign is enough, and the bar then jumps to full: at progress 0.93 it shows 1.
  if (op->progress() >= kLoadNearlyDone || op->isDone()) {
    if (bar) bar->setValue(1);
    if (!completing) {
      completing = true;
      engine::World::get().invoke(screen, "CompleteSlider", kCompleteDelay);
    }
  }
}

void complete(bool& completing) {
  completing = false;
  if (GameR::async) GameR::async->setAllowActivation(true);
}

} // namespace sceneLoadProgress
