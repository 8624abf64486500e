/*
 * While the player walks, a timer drives a sine whose scaled value is smoothed into dampOrg, which
 * GunSway and the camera kick take up; standing still restarts the timer and lets the smoothing
 * fade the bob out.
 */
#include "game/player/horizontal_bob.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/player/bob_input.h"
#include "game/player/camera_kick.h"

namespace {
constexpr float kTwoPi = 6.2831853f;
} // namespace

void HorizontalBob::describe(engine::ClassBuilder<HorizontalBob>& c) {
  c.field("playerObj", &HorizontalBob::playerObj)
      .field("bobbingSpeed", &HorizontalBob::bobbingSpeed)
      .field("bobbingAmount", &HorizontalBob::bobbingAmount);
}

void HorizontalBob::update() {
  float dt = engine::Time::deltaTime();
  if (engine::Time::timeScale() <= 0 || dt <= 0) return;
  BobInput in = BobInput::read(playerObj.get(), m_peers);
  if (!in.walker) return;
  waveslice = 0;
  horizontal = in.axes.x;
  vertical = in.axes.y;
  if (in.walking) {
    // Read before the timer advances, so the first walking frame gives sin(0) = 0 and counts as
    // still below.
    waveslice = std::sin(timer);
    inputSpeed = in.inputSpeed;
    timer += bobbingSpeed * inputSpeed * dt;
    if (timer > kTwoPi) timer -= kTwoPi;
  } else {
    timer = 0;
  }
  if (waveslice != 0) {
    totalAxes = std::min(std::fabs(horizontal) + std::fabs(vertical), 1.0f);
    translateChange = waveslice * bobbingAmount * totalAxes;
    // Ironsights scales bobbingAmount by dt * 100, and this factor cancels that: at dt 0.02 it is
    // 0.5 against 2.
    dampTo = translateChange / dt * 0.01f;
  } else {
    totalAxes = translateChange = dampTo = 0;
  }
  dampOrg =
      engine::mathf::smoothDamp(dampOrg, dampTo, dampVelocity, 0.1f, engine::mathf::kInfinity, dt);
  if (in.kick) in.kick->dampOriginX = dampOrg;
}
