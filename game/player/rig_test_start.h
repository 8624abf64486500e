#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class PlayerRManager;

// Start-up of the character-controller rig's own scene, which no map uses: after the mission
// bootstrap's start it puts the game in play, the shell-reload sniper rifle in hand and calls
// the rig's InitPlayer.
class RigTestStart : public engine::Component {
public:
  engine::Ref<PlayerRManager> rig;
  // The gun in hand.
  int gun = 19;

  void start() override;
  static void describe(engine::ClassBuilder<RigTestStart>& c);
};
