#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_state.h"

// The armory's service dialog: it only opens and closes. State KEFU while open. Reached
// through its static.
class KeFu : public engine::Component {
public:
  static engine::Ref<KeFu> keFuScript;

  engine::Ref<engine::GameObject> keFuObj;
  GameState preState = GameState::NONE;

  void ShowKeFu();
  void KeFuBtnResponse();

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<KeFu>& c);
};
