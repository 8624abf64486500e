#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Label;
class TweenScale;
} // namespace engine

// The armory's zombie level briefing: what the selected level asks for, "Start" on to the
// pre-mission dialog. State LEVELSELECT. Reached through its static.
class LevelInfoUI : public engine::Component {
public:
  static engine::Ref<LevelInfoUI> levelInfoUIScript;

  engine::Ref<engine::GameObject> levelSelectedUI;
  engine::Ref<engine::Label> task1, task2, task3;
  engine::Ref<engine::TweenScale> bgScale;
  engine::Ref<engine::Label> title;

  void ShowLevelInfo();
  void LevelSelectedBtnResponse();

  // The briefing's counts of level l: zombies and medium bosses, and ultimate bosses.
  static int killCount(int l);
  static int bossCount(int l);

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<LevelInfoUI>& c);
};
