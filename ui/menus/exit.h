#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_state.h"

namespace engine {
class TweenScale;
}

// The exit and more-games dialog of the menu scene; all its objects are parts of the scene.
// State EXIT. Reached through its static.
class Exit : public engine::Component {
public:
  static engine::Ref<Exit> exitScript;

  engine::Ref<engine::GameObject> exitObj;
  engine::Ref<engine::GameObject> exitObj2;
  engine::Ref<engine::GameObject> exitLabel;
  engine::Ref<engine::GameObject> rate;
  engine::Ref<engine::GameObject> exit;
  engine::Ref<engine::TweenScale> ts;
  GameState preState = GameState::NONE;

  // With bExit the dialog offers leaving the game ("Rate" and "Exit" shown); without it is a
  // more-games dialog. Showing while already open changes nothing.
  void ShowExit(bool bShow, bool bExit);
  void ShowExitLabel();
  // The click handler of EXIT.
  void ResponseExitBtn(const std::string& btnStr);

  void start() override;
  void onDestroy() override;
  static void resetStatics();
  // The click router's row of this screen: installed once by installMenus() and again
  // whenever the screen starts, so a row that was replaced meanwhile comes back with it.
  static void route();
  static void describe(engine::ClassBuilder<Exit>& c);
};
