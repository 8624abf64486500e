#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_state.h"

// The older set's exit dialog. Nothing opens it; its panel starts as the scene made it. State
// EXIT while shown. Reached through its static.
class ExitFps1 : public engine::Component {
public:
  static engine::Ref<ExitFps1> exitScript;

  engine::Ref<engine::GameObject> exitFps1;
  GameState preState = GameState::NONE;

  void ShowExit();
  // Bound to the dialog's buttons.
  void OnClick();
  void onClickNamed(const std::string& name);

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<ExitFps1>& c);
};
