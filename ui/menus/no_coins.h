#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_state.h"

namespace engine {
class Label;
}

// The not-enough-coins dialog: a copy of "UIPrefs/NoCoinsDlg" with the player's coins and an
// offer of free coins for a rewarded advertisement. Opened by every purchase that cannot pay
// for one unit. Exists in the menu scene and the map scenes; reached through its static.
class NoCoins : public engine::Component {
public:
  static constexpr const char* kTemplate = "NoCoinsDlg";

  static engine::Ref<NoCoins> noCoinsScript;

  engine::Ref<engine::GameObject> noCoinsObj;
  GameState preGameState = GameState::NONE;
  engine::Ref<engine::Label> coins;

  // Hiding gives the saved state back only while the state is still NOCOINS.
  void Show(bool bShow);
  void UpdateNoCoins();
  void RewardCallBack();
  // The click handler of NOCOINS: "Close", "Watch".
  void NoCoinsBtnResponse();

  // Opens the dialog of the loaded scene when there is one; false otherwise.
  static bool Open();

  void onEnable() override;
  void start() override;
  void onDestroy() override;
  static void resetStatics();
  // The click router's row of this screen: installed once by installMenus() and again
  // whenever the screen starts, so a row that was replaced meanwhile comes back with it.
  static void route();
  static void describe(engine::ClassBuilder<NoCoins>& c);
};
