#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_state.h"

// The rate prompt of the mission scenes, opened by the result screen. Its panel is an object
// of the scene and starts hidden as the scene made it. State RATE; "Close" leaves to the
// result screen's state. Reached through its static, set at creation.
class PlayRateFps1 : public engine::Component {
public:
  static engine::Ref<PlayRateFps1> playRateScript;

  engine::Ref<engine::GameObject> playRateFps1;
  // Written on show; nothing reads it back.
  GameState preState = GameState::NONE;

  void ShowPlayRate();
  // The click handler of RATE: "Close", "Rate".
  void PlayRateBtnResponse();

  // Whether the result screen asks for the prompt: the third finished mission, then the sixth;
  // never after two prompts.
  static bool IsDue(int rateCount, int playCount);

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  // The click router's row of this screen: installed once by installMenus() and again
  // whenever the screen starts, so a row that was replaced meanwhile comes back with it.
  static void route();
  static void describe(engine::ClassBuilder<PlayRateFps1>& c);
};
