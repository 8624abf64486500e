/*
 * Makes the camera bob, pitch and roll while the player walks and sway slightly when he does not.
 * Each frame samples two phase timers, turns their sines into a target height and angles, and
 * passes damped values to the camera kick. The height phase also triggers the footsteps, which
 * keeps sound and motion in step.
 */
#include "game/player/vertical_bob.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/player/bob_input.h"
#include "game/player/camera_kick.h"
#include "game/player/footsteps.h"
#include "game/player/fps_rigid_body_walker.h"

namespace {
constexpr float kTwoPi = 6.2831853f;
} // namespace

void VerticalBob::describe(engine::ClassBuilder<VerticalBob>& c) {
  c.field("playerObj", &VerticalBob::playerObj)
      .field("bobbingSpeed", &VerticalBob::bobbingSpeed)
      .field("bobbingAmount", &VerticalBob::bobbingAmount)
      .field("rollingAmount", &VerticalBob::rollingAmount)
      .field("pitchingAmount", &VerticalBob::pitchingAmount);
}

void VerticalBob::update() {
  float dt = engine::Time::deltaTime();
  if (engine::Time::timeScale() <= 0 || dt <= 0) return;
  BobInput in = BobInput::read(playerObj.get(), m_peers);
  if (!in.walker) return;
  FPSRigidBodyWalker& walker = *in.walker;
  waveslice = 0;
  horizontal = in.axes.x;
  vertical = in.axes.y;
  midpoint = walker.midPos;
  if (in.walking) {
    // Sampled before the timer advances, so the first walking frame yields zero and still takes
    // the idle branch below.
    waveslice = std::sin(timer);
    wavesliceRoll = std::sin(timerRoll);
    inputSpeed = in.inputSpeed;
    timer += bobbingSpeed * inputSpeed * dt;
    // Roll runs at half the base rate and ignores input speed; at an input speed of 1 it completes
    // one cycle for every two bobs.
    timerRoll += bobbingSpeed * 0.5f * dt;
    if (timer > kTwoPi) {
      // Subtracting a full turn keeps the overshoot, so the wave continues without a jump.
      timer -= kTwoPi;
      if (!walker.noClimbingSfx)
        if (auto* steps = playerObj->get<Footsteps>()) steps->FootstepSfx();
    }
    if (timerRoll > kTwoPi) {
      timerRoll -= kTwoPi;
      if (!walker.grounded) timerRoll = 0;
    }
  } else {
    timer = timerRoll = 0;
    tempLocalEulerAngles = glm::vec3(0.0f);
  }
  if (waveslice != 0) {
    // The cap stops a full diagonal, 1 + 1, from bobbing twice as far as walking straight.
    totalAxes = std::min(std::fabs(horizontal) + std::fabs(vertical), 1.0f);
    translateChangePitch = waveslice * pitchingAmount * totalAxes;
    translateChange = waveslice * bobbingAmount * totalAxes;
    translateChangeRoll = wavesliceRoll * rollingAmount * totalAxes;
    tempLocalEulerAngles = {translateChangePitch, 0, translateChangeRoll};
    dampTo = midpoint + translateChange / dt * 0.01f;
  } else {
    // Driven by the game clock because the walking timer is held at zero here.
    idleYBob = std::sin(engine::Time::time() * 1.25f) * (walker.swimming ? 0.05f : 0.015f);
    totalAxes = translateChange = 0;
    dampTo = midpoint + idleYBob;
  }
  dampOrg =
      engine::mathf::smoothDamp(dampOrg, dampTo, dampVelocity, 0.1f, engine::mathf::kInfinity, dt);
  // Height damping goes on even without a camera kick, while the angles are damped in the kick's
  // own field and need one.
  if (in.kick) {
    in.kick->dampOriginY = dampOrg;
    in.kick->bobAngles =
        engine::mathf::smoothDamp(in.kick->bobAngles, tempLocalEulerAngles, dampVelocity2, 0.1f,
                                  engine::mathf::kInfinity, dt);
  }
}
