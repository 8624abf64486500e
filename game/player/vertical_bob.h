#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/player/bob_input.h"

// The vertical head bob with its slight roll and pitch while walking, the breathing of a
// standing player, and one footstep per bob cycle. Hands its values to the camera kick.
class VerticalBob : public engine::Component {
public:
  engine::Ref<engine::GameObject> playerObj;
  float timer = 0;
  float timerRoll = 0;
  float bobbingSpeed = 0;
  float dampOrg = 0;
  float dampTo = 0;
  glm::vec3 tempLocalEulerAngles{0.0f};
  float bobbingAmount = 0;
  float rollingAmount = 0;
  float pitchingAmount = 0;
  float midpoint = 0;
  float idleYBob = 0;
  float translateChange = 0;
  float translateChangeRoll = 0;
  float translateChangePitch = 0;
  float waveslice = 0;
  float wavesliceRoll = 0;
  float dampVelocity = 0;
  glm::vec3 dampVelocity2{0.0f};
  float totalAxes = 0;
  float horizontal = 0;
  float vertical = 0;
  float inputSpeed = 0;

  void update() override;
  static void describe(engine::ClassBuilder<VerticalBob>& c);

private:
  BobInput::Peers m_peers;
};
