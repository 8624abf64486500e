#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_state.h"

namespace engine {
class Tween;
} // namespace engine

// The newcomer gift panel of the HUD's "NewGift" button. It grants nothing: its one button
// "Close" calls ShowNewPGiftUI(false) directly, without the click router. Reached through its
// static. Main thread only.
class NewPGiftUI : public engine::Component {
public:
  static engine::Ref<NewPGiftUI> newpGiftUIScript;

  engine::Ref<engine::GameObject> newpGiftUIObj;
  // The panel's scale tween, taken when the component starts.
  engine::Ref<engine::Tween> ts;
  // The state the panel opened over.
  GameState preState = GameState::GAMEPLAY;

  // True opens the panel (state NEWPGIFT) unless the player's first gift is taken already;
  // false restores the state it opened over.
  void ShowNewPGiftUI(bool bShow);

  void start() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<NewPGiftUI>& c);
};
