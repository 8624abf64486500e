#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "game/state/player_r.h"

// Holder of the run's player record and the character-controller rig of the map scenes.
// NOTE: only the record holder and the rig's authored defaults live here so far; the rig's
// movement, firing and scope come with the player's own code.
class PlayerRManager : public engine::Component {
public:
  // The single player record, made by the game-state start-up and kept for the run.
  static std::unique_ptr<PlayerR> player;
  // No record until the start-up makes one.
  static void resetStatics();

  static PlayerR* GetPlayer() { return player.get(); }

  bool enableShoot = false;
  bool bSight = false;
  bool bTmpSight = false;
  bool bReload = false;
  float normalMoveSpeed = 6;
  float squatMoveSpeed = 2.5f;
  bool bSquat = false;
  float beginShootTime = 0;
  float moveArmDistance = 0;
  float stepD = 0.04f;
  bool bJump = false;
  float beginDoJump = 0;

  static void describe(engine::ClassBuilder<PlayerRManager>& c);
};
