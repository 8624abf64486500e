/*
 * Teaches the play controls through a chain of tips driven by presses, clicks and timed calls. The
 * first part goes from MoveAround through RotateAround, FireBtn and ClipCount to ReloadBtn;
 * GenageBtn leads to FireBtn again and from there to SwitchBtn. While a tip shows, the state is
 * GUIDEPLAY, so input comes here and is mostly passed on to the HUD. The guided flags stop steps
 * from repeating, and fireFrom tells the two uses of the FireBtn tip apart. A separate timed call
 * picks a weapon recommendation by the number of missions played.
 */
#include "ui/menus/guide_play.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/timed_calls.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/guns.h"
#include "game/state/player_prefs.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/play_ui.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/wp_recommend.h"

using Persist::PlayerPrefs;

engine::Ref<GuidePlay> GuidePlay::guidePlayScript;
int GuidePlay::popCount{};

namespace {

constexpr int kClipsGranted = 5;

// The tip objects of group 1, by tip; empty past FireBtn.
const char* tipPath(GUIDEINDEX index) {
  switch (index) {
  case GUIDEINDEX::SwitchBtn:
    return "sfy/SwitchBtn";
  case GUIDEINDEX::MedicalBtn:
    return "sfy/MedicalBtn";
  case GUIDEINDEX::Crouch:
    return "sfy/Crouch";
  case GUIDEINDEX::ReloadBtn:
    return "sfy/ReloadBtn";
  case GUIDEINDEX::GenageBtn:
    return "sfy/GenageBtn";
  case GUIDEINDEX::ClipCount:
    return "ClipCount";
  case GUIDEINDEX::FireBtn:
    return "sfy/FireBtn";
  default:
    return nullptr;
  }
}

} // namespace

void GuidePlay::resetStatics() {
  guidePlayScript.reset();
  // A static, so the count runs on from one instance to the next until this reset.
  popCount = 0;
}

void GuidePlay::route() {
  BtnClick::setScreenHandler(GameState::GUIDEPLAY, [] {
    if (GuidePlay* guide = guidePlayScript.get()) guide->GuidePlayBtnResponse();
  });
  // MoveAround and RotateAround are answered on the press, the other buttons by the click handler
  // above.
  BtnClick::setPressHandler(GameState::GUIDEPLAY, [] {
    if (GuidePlay* guide = guidePlayScript.get()) guide->GuidePlayBtnPressed();
  });
}

void GuidePlay::describe(engine::ClassBuilder<GuidePlay>& c) {
  // The timed calls below name their targets by string; a renamed method needs the same spelling
  // here and in engine::invoke().
  c.field("guidePlayObj", &GuidePlay::guidePlayObj)
      .method("GuidePlayBtnPressed", &GuidePlay::GuidePlayBtnPressed)
      .method("GuidePlayBtnResponse", &GuidePlay::GuidePlayBtnResponse)
      .method("ShowMoveAroundDelay", &GuidePlay::ShowMoveAroundDelay)
      .method("ShowRotateAroundDelay", &GuidePlay::ShowRotateAroundDelay)
      .method("HideRotateAroundDelay", &GuidePlay::HideRotateAroundDelay)
      .method("ShowFireBtnDelay", &GuidePlay::ShowFireBtnDelay)
      .method("ShowClipDelay", &GuidePlay::ShowClipDelay)
      .method("ShowSwitchDelay", &GuidePlay::ShowSwitchDelay)
      .method("ShowWpRecoDelay", &GuidePlay::ShowWpRecoDelay);
}

void GuidePlay::awake() {
  guidedStep1 = PlayerPrefs::GetBool(kStep1Key, false);
  (void)PlayerPrefs::GetBool(kStep2Key, false);
  // NOTE: both parts read as done in every mission; the stored flags are only written.
  guidedStep1 = true;
  guidedStep2 = true;
}

void GuidePlay::start() {
  guidePlayScript = this;
  uiHelpers::setActive(guidePlayObj, false);
}

void GuidePlay::onDestroy() {
  if (guidePlayScript.get() == this) guidePlayScript.reset();
}

void GuidePlay::SetGuidedStep1(bool value) {
  guidedStep1 = value;
  PlayerPrefs::SetBool(kStep1Key, value);
  PlayerPrefs::Flush();
}

void GuidePlay::SetGuidedStep2(bool value) {
  guidedStep2 = value;
  PlayerPrefs::SetBool(kStep2Key, value);
  PlayerPrefs::Flush();
}

// Showing does not save the current state, so preGameState must already hold the one to return to
// before anything is hidden. Hiding ends GUIDEPLAY even when another tip is to follow later.
void GuidePlay::Show(bool bShow, int guide, GUIDEINDEX index) {
  if (bShow) {
    curGuide = guide;
    GameR::gameState = GameState::GUIDEPLAY;
  } else {
    GameR::gameState = preGameState;
  }
  uiHelpers::setActive(guidePlayObj, bShow);
  ShowGuide(bShow, guide, index);
}

void GuidePlay::ShowGuide(bool bShow, int guide, GUIDEINDEX index) {
  engine::GameObject* overlay = guidePlayObj.get();
  engine::GameObject* group =
      overlay ? overlay->findChild("guide" + std::to_string(guide)) : nullptr;
  if (!group) return;
  // The whole group is switched along with the tip, so hiding one tip hides its siblings too.
  // Callers that move on within a group must therefore hide the old tip first and show the new one
  // after.
  group->setActive(bShow);
  const char* tip = nullptr;
  if (guide == 2 && (index == GUIDEINDEX::MoveAround || index == GUIDEINDEX::RotateAround))
    tip = index == GUIDEINDEX::MoveAround ? "MoveAround" : "RotateAround";
  else if (guide == 1)
    tip = tipPath(index);
  // Group 2 knows only MoveAround and RotateAround, group 1 only the names in tipPath(); with
  // another pairing just the group is switched.
  if (!tip) return;
  if (engine::GameObject* o = group->findChild(tip)) o->setActive(bShow);
}

void GuidePlay::GuidePlayBtnPressed() {
  const std::string& name = BtnClick::btnname;
  // The flag lets only the first press start the timer; later presses would queue the next step
  // again.
  if (name == "MoveAround" && !guidedMoveAround) {
    guidedMoveAround = true;
    engine::invoke(*this, "ShowRotateAroundDelay", 2);
  } else if (name == "RotateAround" && !guidedRotateAround) {
    guidedRotateAround = true;
    engine::invoke(*this, "HideRotateAroundDelay", 2);
  }
}

// The HUD acts while the state is still GUIDEPLAY, and only then is the tip hidden and the earlier
// state restored.
void GuidePlay::passOn(const char* name, GUIDEINDEX tip) {
  if (PlayUI* hud = PlayUI::playUIScript.get()) hud->PlayBtnResponse(name);
  Show(false, curGuide, tip);
}

void GuidePlay::GuidePlayBtnResponse() {
  const std::string name = BtnClick::btnname;
  if (name == "FireBtn") {
    // After RotateAround only the first shot counts and brings up ClipCount three seconds later.
    // After GenageBtn every shot queues ShowSwitchDelay(), which checks the state itself. The
    // click is not passed to the HUD here.
    if (!guidedFireBtn && fireFrom == GUIDEINDEX::RotateAround) {
      engine::invoke(*this, "ShowClipDelay", 3);
      guidedFireBtn = true;
    } else if (fireFrom == GUIDEINDEX::GenageBtn) {
      engine::invoke(*this, "ShowSwitchDelay", 2);
    }
  } else if (name == "ClipCount") {
    // A second click would grant the coins again.
    if (guidedClipCount) return;
    WeaponManagerR* weapons = GameR::weaponManager.get();
    WeaponR* inHand = weapons ? weapons->GetCurSelectWeapon() : nullptr;
    // Adds the price of five clips for the weapon in hand before the HUD handles the click. The
    // product is formed in 64 bits and clamped: a price of 200 gives 1000, while 500000000 would
    // give 2500000000 and is cut to INT_MAX. A negative price adds nothing. Without a player or
    // weapon the step goes on with no coins.
    if (PlayerR* p = uiHelpers::player(); p && inHand)
      p->addCoins(static_cast<int>(std::clamp<long long>(
          static_cast<long long>(inHand->clipPrice) * kClipsGranted, 0, INT_MAX)));
    // Closed before the HUD is called, the reverse of passOn(), so this action runs in the
    // restored state.
    Show(false, curGuide, GUIDEINDEX::ClipCount);
    if (PlayUI* hud = PlayUI::playUIScript.get()) hud->PlayBtnResponse("ClipCount");
    Show(true, 1, GUIDEINDEX::ReloadBtn);
    guidedClipCount = true;
  } else if (name == "ReloadBtn") {
    passOn("ReloadBtn", GUIDEINDEX::ReloadBtn);
    guidedReloadBtn = true;
    // ReloadBtn is the last step of the first part, so its completion is stored here.
    SetGuidedStep1(true);
  } else if (name == "GenageBtn") {
    passOn("GenageBtn", GUIDEINDEX::GenageBtn);
    guidedGenageBtn = true;
    // Tells the next FireBtn click to lead on to SwitchBtn instead of ClipCount.
    fireFrom = GUIDEINDEX::GenageBtn;
    Show(true, curGuide, GUIDEINDEX::FireBtn);
  } else if (name == "MedicalBtn") {
    passOn("MedicalBtn", GUIDEINDEX::MedicalBtn);
    guidedMedical = true;
    SetGuidedStep2(true);
  } else if (name == "SwitchBtn") {
    passOn("SwitchBtn", GUIDEINDEX::SwitchBtn);
    guidedSwitchBtn = true;
  } else if (name == "Crouch") {
    passOn("Crouch", GUIDEINDEX::Crouch);
    guidedCrouch = true;
  }
}

void GuidePlay::ShowMoveAroundDelay() {
  Show(true, 2, GUIDEINDEX::MoveAround);
}

void GuidePlay::ShowRotateAroundDelay() {
  // Must come before the next line: both tips share group "guide2", and hiding last would switch
  // the group off with the new tip in it.
  ShowGuide(false, 2, GUIDEINDEX::MoveAround);
  ShowGuide(true, 2, GUIDEINDEX::RotateAround);
}

void GuidePlay::HideRotateAroundDelay() {
  // Gives the play state back for the 1.2 seconds until the FireBtn tip appears.
  Show(false, 2, GUIDEINDEX::RotateAround);
  engine::invoke(*this, "ShowFireBtnDelay", 1.2);
}

void GuidePlay::ShowFireBtnDelay() {
  fireFrom = GUIDEINDEX::RotateAround;
  Show(true, 1, GUIDEINDEX::FireBtn);
}

void GuidePlay::ShowClipDelay() {
  // Hiding restores the earlier state and showing sets GUIDEPLAY again; in the other order the new
  // tip would end up hidden and the state wrong.
  Show(false, 1, GUIDEINDEX::FireBtn);
  Show(true, 1, GUIDEINDEX::ClipCount);
}

void GuidePlay::ShowSwitchDelay() {
  // Several shots can queue several of these calls. One that arrives after the tip was closed
  // finds another state and must not open it again.
  if (GameR::gameState != GameState::GUIDEPLAY) return;
  Show(false, 1, GUIDEINDEX::FireBtn);
  Show(true, 1, GUIDEINDEX::SwitchBtn);
}

void GuidePlay::ShowWpRecoDelay() {
  int playCount = GameR::gameManager ? GameR::gameManager->PlayCount() : 0;
  WpRecommend* dialog = WpRecommend::wpRecommendScript.get();
  // From the first counted mission on, the bomb offer goes first and returns before popCount
  // changes, for as long as RewardBombGeted() is false.
  if (playCount > 0 && dialog && !dialog->RewardBombGeted()) {
    dialog->Show(true, static_cast<int>(GUNS::BOMB));
    return;
  }
  if (playCount < 2) return;
  // With the bomb offer out of the way, every second call shows the AK47: popCount 0 shows it, 1
  // skips, 2 shows it again. The count also rises when there is no dialog.
  if (popCount % 2 == 0 && dialog) dialog->Show(true, static_cast<int>(GUNS::AK47));
  ++popCount;
}
