#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

// The revive offer after a lost mission: "Continue" asks for a rewarded advertisement that
// revives the player with full health; "Close" leads on to the result panel. The time goes on
// behind it; its state holds the mission. Reached through its static. Main thread only.
class ContinueUI : public engine::Component {
public:
  static engine::Ref<ContinueUI> continueUIScript;

  engine::Ref<engine::GameObject> continueObj;

  // True opens the offer; false closes it and opens the result panel.
  void ShowContinue(bool show);
  // "Close" and "Continue", by BtnClick::btnname.
  void ContinueBtnResponse();
  // The revive, paid by the rewarded advertisement of code 1.
  void ContinueGame();

  void start() override;
  void onDestroy() override;
  static void resetStatics();
  // The click router's row of this screen, installed once by installIngameUi().
  static void route();
  static void describe(engine::ClassBuilder<ContinueUI>& c);
};
