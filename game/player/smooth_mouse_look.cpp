/*
 * Steps the touch look once per frame and publishes the pitch with recoil added. The static
 * reference follows the latest instance started, and an older one being destroyed leaves it alone.
 */
#include "game/player/smooth_mouse_look.h"

#include "engine/scene/time.h"
#include "engine/scene/transform.h"

engine::Ref<SmoothMouseLook> SmoothMouseLook::smoothMouseLook;

void SmoothMouseLook::resetStatics() {
  smoothMouseLook.reset();
}

void SmoothMouseLook::describe(engine::ClassBuilder<SmoothMouseLook>& /*c*/) {}

void SmoothMouseLook::start() {
  smoothMouseLook = this;
  startLook();
  xSS = 0.18f;
}

void SmoothMouseLook::onDestroy() {
  if (smoothMouseLook.get() == this) smoothMouseLook.reset();
}

void SmoothMouseLook::update() {
  for (int i = 0, n = lookSteps(); i < n; ++i) UpdateSmoothMouseLook2(i);
}

void SmoothMouseLook::UpdateSmoothMouseLook2(int touchIndex) {
  float k = engine::Time::timeScale();
  if (k <= 0 || engine::Time::smoothDeltaTime() <= 0 || !myTransform) return;
  // The time scale enters here and again in addTurn, so at half speed a drag turns a quarter as
  // far.
  addTurn(dragTurn(touchIndex, xSS * k));
  inputY = recoilY + rotationY;
  smoothTurn(smoothSpeed);
}
