#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"

namespace engine {
class Label;
class Slider;
class Sprite;
class TweenAlpha;
} // namespace engine
class WeaponBehavior;
class PlayerWeapons;

// The heads-up display of a map scene and the click handler of the play state. Its buttons
// set one-shot input flags that the player rig reads and clears in its own steps, spend coins
// on magazines and decoys, and open the play dialogs. It also runs the mission timer of the
// timed modes and ends the mission when the time is up. Reached through its static. Main
// thread only.
class PlayUI : public engine::Component {
public:
  static engine::Ref<PlayUI> playUIScript;
  // Grenade cooldown start and length, used by the character-controller rig.
  static float gStartCoolTime;
  static float gCoolTime;
  // The gun the recommended-weapon sprite of "rightbottom/WpBtn" shows.
  static int recoGun;

  engine::Ref<engine::GameObject> playUI;
  engine::Ref<engine::GameObject> sniperShot;
  // Zoom slider, 0..1; visible only while the scope is up.
  engine::Ref<engine::Slider> cameraFovS;
  // Scope overlay.
  engine::Ref<engine::GameObject> slight;
  // Rounds in the magazine "/" spare magazines.
  engine::Ref<engine::Label> gunClip;
  engine::Ref<engine::Label> medicalCount;
  engine::Ref<engine::Label> coinsCount;
  engine::Ref<engine::Label> eggCount;
  engine::Ref<engine::Label> gCount;
  engine::Ref<engine::Label> killCount;
  // Counter icons that blink while their count is empty.
  engine::Ref<engine::Sprite> medicalSS;
  engine::Ref<engine::Sprite> clipSS;
  engine::Ref<engine::Sprite> gSS;
  engine::Ref<engine::Sprite> eggSS;
  // Last blink of the magazine-or-grenade icon, the decoy icon and the medical icon.
  float timeS = 0;
  float timeS2 = 0;
  float timeS3 = 0;
  // Health bar, health x 0.01.
  engine::Ref<engine::Slider> bloodSlider;
  // Decoy cooldown fill; its parent is the decoy button.
  engine::Ref<engine::Sprite> eggCool;
  float eggStartCoolTime = -100;
  float eggCoolTime = 60;
  float eggCoolTime2 = 0.017f;
  engine::Ref<engine::GameObject> snperIcon;
  // Mission level; its parent is the level panel.
  engine::Ref<engine::Label> curLevel;
  // The weapon the recommended-weapon button offers.
  int curTjWeapon = 0;
  // Control guide, shown while fewer than 2 missions have been finished.
  engine::Ref<engine::GameObject> ydPanel;
  // Seconds left of the mission timer; its parent is the timer panel.
  engine::Ref<engine::Label> leftTime;
  // Task counter of the hostage and bomb modes and its caption (parent: the caption panel).
  engine::Ref<engine::Label> task;
  engine::Ref<engine::Label> taskname;

  // One-shot input flags: set here, read and cleared by the rig.
  bool bReload = false;
  bool bJump = false;
  bool bCrouch = false;
  bool bZoom = false;
  // The sniper scope is up.
  bool bSight = false;
  // The rig's weapon holder.
  engine::Ref<engine::GameObject> weaponObj;
  // Hurt flash, played by the player's hit.
  engine::Ref<engine::TweenAlpha> bloodTweenAlpha;
  // Whole health + "/100".
  engine::Ref<engine::Label> bloodLabel;
  // A scoped sniper shot is in progress; blocks the zoom button.
  bool bShooting = false;

  // True shows the HUD for play and returns to the play state; false hides it and the
  // crosshair's canvas.
  void ShowPlay(bool bShow);
  // Refreshes every counter.
  void updatePlayData();
  // The play state's button handler; an empty name means BtnClick::btnname.
  void PlayBtnResponse(const std::string& btnname);
  // Enter and leave the sniper scope.
  void HideWp();
  void ShowWp();
  // A shot while the scope is up: the scope drops at once and comes back after the fire
  // interval.
  void ShowWpFromSniper();
  void HideYDPanel();
  // Follows the zoom slider.
  void DoCameraFovS();
  // Makes `gun` the held weapon.
  void SwitchWp(int gun);
  // Re-selects the current gun on the rig.
  void SelectWp();
  // Toggles between the main and the secondary gun.
  void SwitchWP();
  // The held weapon's spare magazines from the current weapon record.
  void UpdateClips();
  // Restarts the mission timer.
  void StartShowTime();
  void SetRecoWp();
  void ShowTjWeapon();
  void ShowRecoWp(bool bShow);
  void ShowRecoWpSprite(bool bShow);
  void UnlockWeaponCallback();
  void ShowWpDeleay();
  // The hurt flash: its object shown, turned `degrees` about the view axis, its tween played
  // from the beginning.
  void PlayBloodFlash(int degrees);

  // Seconds of game time the current timed mission spent outside play (dialogs that keep the
  // clock running); the countdown does not count them.
  float frozenTime = 0;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  static void resetStatics();
  // The click router's row of this screen, installed once by installIngameUi().
  static void route();
  static void describe(engine::ClassBuilder<PlayUI>& c);

private:
  engine::Routine reveal();
  engine::Routine showTime();
  engine::Routine scopeDrop();
  engine::Routine scopeReturn();
  engine::Routine selectWeapon(int index);
  void setScopeVisible(bool visible);
  void medicalButton();
  void decoyButton();
  void clipButton();
  void findWeaponHolder();
  PlayerWeapons* playerWeapons();
  WeaponBehavior* heldWeapon();
  void setHeldZoom(float fov, bool meshVisible);
  void blink(engine::Sprite* icon, int count, float& lastBlink);
  void writeModeCounters();
  // The mission start the frozen time belongs to.
  float m_timerStart = -1;
  bool m_timerStartSeen = false;
};
