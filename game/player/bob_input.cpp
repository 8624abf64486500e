/*
 * Collects the walker, camera kick and movement input for a head bob, keeping the player's
 * component lookups in the caller's Peers so that repeated calls reuse them.
 */
#include "game/player/bob_input.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/player/camera_kick.h"
#include "game/player/fps_player.h"
#include "game/player/fps_rigid_body_walker.h"

BobInput BobInput::read(engine::GameObject* playerObj, Peers& peers) {
  BobInput in;
  if (!playerObj) return in;
  uint64_t structure = engine::World::get().lookups().structureVersion();
  // Peers holds plain pointers, so they are refreshed before use whenever the structure version
  // moves. A new Peers has a null playerObj, which forces the lookup on its first call.
  if (peers.structure != structure || peers.playerObj != playerObj) {
    peers.structure = structure;
    peers.playerObj = playerObj;
    peers.walker = playerObj->get<FPSRigidBodyWalker>();
    peers.player = playerObj->get<FPSPlayer>();
  }
  in.walker = peers.walker;
  if (engine::Camera* cam = engine::Camera::main()) in.kick = cam->gameObject()->get<CameraKick>();
  if (!in.walker) return in;
  FPSPlayer* player = peers.player;
  const FPSRigidBodyWalker& w = *in.walker;
  if (player && player->useAxisInput)
    in.axes = {w.inputXSmoothed, w.inputYSmoothed};
  else
    in.axes = {w.inputX, w.inputY};
  in.walking = in.axes.x != 0 || (in.axes.y != 0 && w.grounded);
  // Forward 0.05 with strafe 0.8 yields 0.8; forward 0.5 yields 0.5 whatever the strafe.
  in.inputSpeed = std::fabs(w.inputY) > 0.1f ? std::fabs(w.inputY) : std::fabs(w.inputX);
  return in;
}
