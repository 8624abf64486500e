#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_state.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

// The recommended-weapon dialog of a map scene: one weapon's name, picture and price, with
// "Unlock" for coins and "OK" to close. Its buttons call TJWpBtnResponse directly (the router
// has no row for WPTJ); the game's time goes on behind it. Reached through its static. Main
// thread only.
class TJWpUI : public engine::Component {
public:
  static engine::Ref<TJWpUI> tJWpUIScript;

  engine::Ref<engine::GameObject> tJWpUI;
  // The weapon's name; its parent is the name panel.
  engine::Ref<engine::Label> gunName;
  engine::Ref<engine::Sprite> gunSprite;
  engine::Ref<engine::Label> price;
  // The weapon shown (a GUNS index).
  int curTjWeapon = 0;
  // The picture's size against the atlas sprite's.
  float wpScaleX = 1;
  float wpScaleY = 1;
  // Kept when the dialog opens; closing always returns to play.
  GameState preState = GameState::GAMEPLAY;

  void ShowRecommandWp(int twp);
  // "OK" and "Unlock", by BtnClick::btnname.
  void TJWpBtnResponse();
  void CloseRecommandUI();
  void UnlockWeaponCallback2();

  void start() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<TJWpUI>& c);
};
