#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class UiText;
} // namespace engine

// The weapon trial, an engine UI-layer dialog: one random weapon the player does not own, to
// use for the rest of the mission after a rewarded advertisement; the result panel gives the
// weapons of before back (ResetWp). Its buttons are bound here, not through the click router;
// the game's state stays as it is and the time stands still while it is open. Reached through
// its static. Main thread only.
class TryWpUI : public engine::Component {
public:
  static constexpr int kWeapons = 23;
  static constexpr const char* kFirstPlayKey = "FirstPlay";

  static engine::Ref<TryWpUI> Instance;
  // The current, sub and main guns before the last granted trial; -1 none.
  static int preSelectedWp;
  static int preSubWp;
  static int preMainWp;

  engine::Ref<engine::GameObject> TryWpUIPanel;
  // One picture per weapon index.
  engine::Ref<engine::GameObject> ImgWps;
  engine::Ref<engine::GameObject> BtnClose;
  engine::Ref<engine::UiText> WpName;
  // True: the trial weapon is taken in hand at once; false: only equipped for the next mission.
  bool IsSwitchWp = true;
  // The offered weapon; -1 none.
  int rWeaponIndex = -1;

  // Offers a trial weapon; false when nothing is offered (the very first mission with
  // firstNotOpen, every weapon owned, an offered weapon without picture).
  bool Show(bool firstNotOpen);
  void BtnCloseClick();
  void BtnTryWpOnceClick();
  void Hide();
  void SwitchWp(int index);
  // The reward action the advertisement runs. It holds a weak link to this dialog: one that
  // runs after the dialog's scene is gone grants nothing.
  std::function<void()> trialGrant();
  // Gives back the selections a trial replaced, when the trial weapon is not owned.
  static void ResetWp();

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<TryWpUI>& c);

private:
  void grant();
};

// The trial of the result screen: no close button, the trial weapon only equipped for the next
// mission. Nothing opens it.
class TryWpUIOver : public TryWpUI {
public:
  static engine::Ref<TryWpUIOver> Instance2;

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<TryWpUIOver>& c);
};
