#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_state.h"

// The tips of the in-mission tutorial, by their control's name.
enum class GUIDEINDEX : int {
  SwitchBtn = 0,
  MedicalBtn = 1,
  Crouch = 2,
  ReloadBtn = 3,
  GenageBtn = 4,
  ClipCount = 5,
  FireBtn = 6,
  MoveAround = 7,
  RotateAround = 8,
  Null = 9,
};

// The in-mission tutorial overlay of a map scene: one tip at a time on a control of the HUD.
// While a tip shows the state is GUIDEPLAY, so the router sends every click here; the
// tutorial passes the click on to the HUD and schedules the next tip by timed calls. Reached
// through its static. Main thread only.
class GuidePlay : public engine::Component {
public:
  static constexpr const char* kStep1Key = "GuidedStep1";
  static constexpr const char* kStep2Key = "GuidedStep2";

  static engine::Ref<GuidePlay> guidePlayScript;
  // Counts the calls of ShowWpRecoDelay.
  static int popCount;

  // The overlay; its tip groups are the children "guide1" and "guide2".
  engine::Ref<engine::GameObject> guidePlayObj;
  // The state a hidden tip leaves; nothing writes it, so it stays what the scene gives.
  GameState preGameState = GameState::GAMEPLAY;
  int curGuide = 1;
  bool guidedSwitchBtn = false;
  bool guidedMedical = false;
  bool guidedCrouch = false;
  bool guidedReloadBtn = false;
  bool guidedGenageBtn = false;
  bool guidedClipCount = false;
  bool guidedFireBtn = false;
  bool guidedMoveAround = false;
  bool guidedRotateAround = false;
  // The two tutorial parts; read from the store when the component is created, then true.
  bool guidedStep1 = false;
  bool guidedStep2 = false;
  // The tip that led to the fire tip: RotateAround or GenageBtn.
  GUIDEINDEX fireFrom = GUIDEINDEX::Null;

  void Show(bool bShow, int guide, GUIDEINDEX index);
  void ShowGuide(bool bShow, int guide, GUIDEINDEX index);
  // The press hook of GUIDEPLAY: "MoveAround" and "RotateAround".
  void GuidePlayBtnPressed();
  // The click handler of GUIDEPLAY, also called by the tutorial's fire button.
  void GuidePlayBtnResponse();

  // The timed steps, called by name.
  void ShowMoveAroundDelay();
  void ShowRotateAroundDelay();
  void HideRotateAroundDelay();
  void ShowFireBtnDelay();
  void ShowClipDelay();
  void ShowSwitchDelay();
  void ShowWpRecoDelay();

  bool GuidedStep1() const { return guidedStep1; }
  void SetGuidedStep1(bool value);
  bool GuidedStep2() const { return guidedStep2; }
  void SetGuidedStep2(bool value);

  void awake() override;
  void start() override;
  void onDestroy() override;
  static void resetStatics();
  // The click and press rows of GUIDEPLAY, installed once by installMenus().
  static void route();
  static void describe(engine::ClassBuilder<GuidePlay>& c);

private:
  // Passes the click on to the HUD and hides its tip.
  void passOn(const char* name, GUIDEINDEX tip);
};
