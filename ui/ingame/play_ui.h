#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"

namespace engine {
class Slider;
}

// The heads-up display of a map scene and the click handler of the play state. Its buttons
// set one-shot input flags that the player rig reads and clears in its own steps. Reached
// through its static.
// TODO: the counters, the medical kit, decoy, grenade and magazine buttons, the scoped shot,
// weapon switching and the mission timer.
class PlayUI : public engine::Component {
public:
  static engine::Ref<PlayUI> playUIScript;
  // Grenade cooldown start and length, used by the character-controller rig.
  static float gStartCoolTime;
  static float gCoolTime;

  engine::Ref<engine::GameObject> playUI;
  engine::Ref<engine::GameObject> sniperShot;
  // Zoom slider, 0..1; visible only while the scope is up.
  engine::Ref<engine::Slider> cameraFovS;
  // Scope overlay.
  engine::Ref<engine::GameObject> slight;
  // Control guide, shown while fewer than 2 missions have been finished.
  engine::Ref<engine::GameObject> ydPanel;

  // One-shot input flags: set here, read and cleared by the rig.
  bool bReload = false;
  bool bJump = false;
  bool bCrouch = false;
  bool bZoom = false;
  // The sniper scope is up.
  bool bSight = false;
  // A scoped sniper shot is in progress; blocks the zoom button.
  bool bShooting = false;

  // True shows the HUD for play and returns to the play state; false hides it and the
  // crosshair's canvas.
  void ShowPlay(bool bShow);
  // The play state's button handler; an empty name means BtnClick::btnname.
  void PlayBtnResponse(const std::string& btnname);
  // Enter and leave the sniper scope.
  void HideWp();
  void ShowWp();
  void HideYDPanel();
  void DoCameraFovS();

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  static void describe(engine::ClassBuilder<PlayUI>& c);

private:
  engine::Routine reveal();
  void setScopeVisible(bool visible);
};
