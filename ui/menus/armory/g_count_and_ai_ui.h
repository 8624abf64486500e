#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_state.h"

namespace engine {
class Label;
class Slider;
class TweenScale;
} // namespace engine

// The armory's competitive-mode count and AI panel. It cannot be opened: showing does nothing
// and its button takes no action; it only hides. Reached through its static.
class GCountAndAiUI : public engine::Component {
public:
  static engine::Ref<GCountAndAiUI> gCountAndAiUI;

  engine::Ref<engine::GameObject> settingGCAIUI;
  engine::Ref<engine::Label> eCount;
  engine::Ref<engine::Slider> eAiSlider;
  engine::Ref<engine::TweenScale> ts;
  GameState preState = GameState::NONE;

  void ShowQAiCountSetting(bool bShow);
  void ResponseShowQAiCountSettingBtn() {}

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<GCountAndAiUI>& c);
};
