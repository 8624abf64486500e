#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

// Aim input mode of the zoom button.
enum class zoomType {
  hold = 0,   // Aims while the button is held.
  toggle = 1, // Each press flips the aim.
  both = 2,   // A short press toggles, a long hold aims while held.
};

// Places the held weapon in front of the camera. Sits on the object tagged "Player".
// NOTE: only the values the player state, the movement and the camera read are here so far;
// the placement itself comes with the weapon code.
class Ironsights : public engine::Component {
public:
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<engine::GameObject> weaponObj;
  engine::Ref<engine::GameObject> CameraObj;
  engine::Ref<engine::GameObject> gunObj;
  zoomType zoomMode = zoomType::both;
  // A reload is under way somewhere in the rig.
  bool reloading = false;
  // Landing dip handed over by the camera every frame.
  float jumpAmt = 0;
  float switchMove = 0;
  // Lowering of the gun while climbing.
  float climbMove = 0;

  static void describe(engine::ClassBuilder<Ironsights>& c);
};
