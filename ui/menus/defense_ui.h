#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_state.h"

namespace engine {
class Label;
class Tween;
} // namespace engine

// The defence offer dialog: the next defence level for coins or for one rewarded
// advertisement. A copy of "UIPrefs/DefensePanel" under the widget root; it can live in a map
// scene too, where closing returns to play. State DEFENSEDLG. Reached through its static.
class DefenseUI : public engine::Component {
public:
  static constexpr const char* kTemplate = "DefensePanel";
  static constexpr const char* kEffect = "Effects/Emitted_PF_05";

  static engine::Ref<DefenseUI> defenseUIScript;
  // The outcome of the last mission: -1 while one runs, 1 after a loss, 0 after a win.
  static int result;

  engine::Ref<engine::GameObject> defenseUIObj;
  GameState preGameState = GameState::NONE;
  engine::Ref<engine::Label> avoid;
  engine::Ref<engine::GameObject> effectPos;
  engine::Ref<engine::Tween> ts;
  engine::Ref<engine::GameObject> go;

  void Show(bool bShow);
  void UpdateData();
  // The upgrade effect under effectPos; it is left to end by itself.
  void UpgradeEffect();
  // The click handler of DEFENSEDLG: "Close", "Free", "Upgrade".
  void DefenseBtnResponse();
  // One level for a paid advertisement; the dialog stays open.
  void Reward();

  void awake() override;
  void start() override;
  void onDestroy() override;
  static void resetStatics();
  // The click router's row of this screen: installed once by installMenus() and again
  // whenever the screen starts, so a row that was replaced meanwhile comes back with it.
  static void route();
  static void describe(engine::ClassBuilder<DefenseUI>& c);

private:
  void levelUp();
};
