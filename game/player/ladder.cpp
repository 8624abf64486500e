/*
 * Turns the walker's climbing state on while the tagged player overlaps the trigger and off when
 * it leaves. The stay callback rewrites its flags at every call, so the exit callback has to undo
 * them.
 */
#include "game/player/ladder.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/player/camera_kick.h"
#include "game/player/fps_rigid_body_walker.h"
#include "ui/ingame/play_ui.h"

namespace {

FPSRigidBodyWalker* playerWalker(engine::Collider& other) {
  engine::GameObject* o = other.gameObject();
  if (!o || !o->compareTag("Player")) return nullptr;
  return o->get<FPSRigidBodyWalker>();
}
} // namespace

void Ladder::describe(engine::ClassBuilder<Ladder>& c) {
  c.field("playClimbingAudio", &Ladder::playClimbingAudio);
}

void Ladder::start() {
  if (engine::Camera* cam = engine::Camera::main())
    if (auto* kick = cam->gameObject()->get<CameraKick>()) playerObj = kick->playerObj;
}

void Ladder::onTriggerStay(engine::Collider& other) {
  FPSRigidBodyWalker* walker = playerWalker(other);
  if (!walker) return;
  walker->climbing = true;
  walker->noClimbingSfx = !playClimbingAudio;
  PlayUI* ui = PlayUI::playUIScript.get();
  // With bCrouch set, the crouch is released only while inputY is within 0.1 of zero: 0.05 clears
  // crouchState, 0.5 leaves it.
  if (std::fabs(walker->inputY) < 0.1f && ui && ui->bCrouch) walker->crouchState = false;
}

void Ladder::onTriggerExit(engine::Collider& other) {
  FPSRigidBodyWalker* walker = playerWalker(other);
  if (!walker) return;
  walker->climbing = false;
  walker->jumpBtn = false;
  // The stored time lies ahead of the present: leaving at 10 s gives 10.25.
  walker->landStartTime = engine::Time::time() + 0.25f;
  walker->noClimbingSfx = false;
}
