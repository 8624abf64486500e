#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_state.h"

namespace engine {
class Slider;
class TweenScale;
} // namespace engine

// The armory's settings dialog: the sound switch (not stored) and the aim sensitivity (stored
// by "OK"). State SETTING while open. Reached through its static.
class SettingUI : public engine::Component {
public:
  static engine::Ref<SettingUI> settingUIScript;

  engine::Ref<engine::GameObject> settingUI, soundOn, soundOff;
  engine::Ref<engine::Slider> sensitivity;
  GameState preState = GameState::NONE;
  engine::Ref<engine::TweenScale> ts;

  void ShowSetting();
  void SettingBtnResponse();

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<SettingUI>& c);
};
