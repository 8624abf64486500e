#pragma once

#include "engine/physics/layer_mask.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

// The fire button. Its static flag is the one fire state of the whole app: the button, auto-fire,
// the tutorial's button, the one-shot rule of pistols and sniper rifles and the HUD all write it.
// Every AimedFireInterTime seconds it casts the aiming ray from the screen centre: over an
// object of the layer "GRayCast" the crosshair turns red and, with auto-fire on, fire is held.
class FireBtnClick : public engine::Component {
public:
  // True while fire is held.
  static bool bPressedFireBtn;
  // Auto-fire switch; the pause dialog writes it, and it keeps its value across scenes. The
  // first fire button of a run sets it from the stored switch, so a restart keeps it.
  static bool IsAutoFire;
  // Seconds between aiming rays.
  static float AimedFireInterTime;

  // Engine time of the last aiming ray.
  float preAimedFireTime = 0;
  engine::Ref<engine::GameObject> mainCamTransform;
  // The button itself is held.
  bool _isPressedFire = false;
  // Layers the aiming ray meets; none unless the scene sets them.
  engine::LayerMask bulletMask = engine::LayerMask::none();
  int GRayCastLayer = -1;

  void OnPress(bool isPressed);
  void OnClick();
  void OnRelease();

  void start() override;
  void update() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<FireBtnClick>& c);

private:
  bool aimRayHitsTarget() const;
  // The stored auto-fire switch has been read into IsAutoFire in this run.
  static bool s_autoFireRestored;
};
