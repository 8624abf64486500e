/*
 * Re-aims the object at the camera every frame and then applies the accumulated roll. lookAt
 * replaces the old rotation, so the angle has to be kept in _Rot; the yaw set in start lasts only
 * until the first update.
 */
#include "game/player/decoration/bb_full.h"

#include "engine/camera/camera.h"
#include "engine/core/mathf.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

void BBFull::describe(engine::ClassBuilder<BBFull>& c) {
  c.field("_Camera", &BBFull::_Camera)
      .field("_Rot", &BBFull::_Rot)
      .field("_RotSpeed", &BBFull::_RotSpeed)
      .field("animPlayed", &BBFull::animPlayed);
}

void BBFull::start() {
  // There is no break, so the last camera of that name wins.
  if (!_Camera)
    for (engine::Camera* cam : engine::Camera::allCameras())
      if (cam->gameObject()->name() == "MainCamera") _Camera = cam;
  engine::Camera* cam = _Camera.get();
  if (!cam) return;
  transform().lookAt(cam->transform().position());
  transform().setRotation(transform().rotation() * engine::mathf::euler({0, _Rot, 0}));
}

void BBFull::update() {
  engine::Camera* cam = _Camera.get();
  if (!cam) return;
  _Rot += engine::Time::deltaTime() * _RotSpeed;
  transform().lookAt(cam->transform().position());
  // Multiplying on the right rolls about the object's own axis, after the aim.
  transform().setRotation(transform().rotation() * engine::mathf::euler({0, 0, _Rot}));
}
