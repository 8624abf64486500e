#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/player/bob_input.h"

// The sideways head bob: a sine of the walk, smoothed and handed to the camera kick.
class HorizontalBob : public engine::Component {
public:
  engine::Ref<engine::GameObject> playerObj;
  float timer = 0;
  float bobbingSpeed = 0;
  float bobbingAmount = 0;
  float translateChange = 0;
  float waveslice = 0;
  float dampVelocity = 0;
  float totalAxes = 0;
  float dampOrg = 0;
  float dampTo = 0;
  float horizontal = 0;
  float vertical = 0;
  float inputSpeed = 0;

  void update() override;
  static void describe(engine::ClassBuilder<HorizontalBob>& c);

private:
  BobInput::Peers m_peers;
};
