/*
 * Steps the touch look on physics updates and publishes the pitch without recoil. It keeps its own
 * static reference, which is cleared only by the instance it points to.
 */
#include "game/player/smooth_mouse_look_old.h"

#include "engine/platform/screen.h"
#include "engine/scene/time.h"
#include "game/state/game_r.h"

namespace {
constexpr float kXssWidth = 800;
} // namespace

engine::Ref<SmoothMouseLookOld> SmoothMouseLookOld::smoothMouseLook;

void SmoothMouseLookOld::resetStatics() {
  smoothMouseLook.reset();
}

void SmoothMouseLookOld::describe(engine::ClassBuilder<SmoothMouseLookOld>& /*c*/) {}

void SmoothMouseLookOld::start() {
  smoothMouseLook = this;
  startLook();
  int width = engine::Screen::width();
  // A 1600 pixel screen gives 0.5; a width of zero gives 0 instead of a division by zero.
  xSS = width > 0 ? kXssWidth / static_cast<float>(width) : 0.0f;
}

void SmoothMouseLookOld::onDestroy() {
  if (smoothMouseLook.get() == this) smoothMouseLook.reset();
}

void SmoothMouseLookOld::fixedUpdate() {
  for (int i = 0, n = lookSteps(); i < n; ++i) UpdateSmoothMouseLook(i);
}

void SmoothMouseLookOld::UpdateSmoothMouseLook(int touchIndex) {
  float k = engine::Time::timeScale();
  // Stopping at a zero time scale also protects the division in smoothTurn.
  if (k <= 0 || engine::Time::deltaTime() <= 0 || !myTransform) return;
  addTurn(dragTurn(touchIndex, k));
  inputY = rotationY;
  smoothTurn(GameR::smoothSpeed);
}
