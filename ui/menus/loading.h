#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_state.h"

// The start splash of the menu scene: covers the screen for 4 s on the first visit of a run,
// or until the start interstitial is out of the way, then gives way to the main menu. State
// LOADING. Reached through its static, set at creation.
class Loading : public engine::Component {
public:
  static constexpr double kSplashSeconds = 4.0;

  static engine::Ref<Loading> loadScript;

  engine::Ref<engine::GameObject> loadObj;
  GameState preState = GameState::NONE;

  void ShowLoading(bool bShow);
  // Ends the splash and shows the menu; only while the state is LOADING.
  void HideLoading();
  // The start interstitial; the splash ends when it is out of the way.
  void ShowStartAd();
  // For scene bindings; no code calls them.
  void HideLoadingDeleay();
  void HideLDeleay();
  void ShowWpRecoDelay();

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<Loading>& c);
};
