#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Label;
class ProgressBar;
class Sprite;
} // namespace engine

// The older set's mission briefing, shown before a hostage-rescue mission: what the level asks
// for, and "PlayBtn" loading the mission behind its own progress bar. State LEVELINFO. Reached
// through its static.
class LevelInfoFps1 : public engine::Component {
public:
  static engine::Ref<LevelInfoFps1> levelInfoFps1;
  static std::string LScene;

  engine::Ref<engine::GameObject> levelInfo;
  engine::Ref<engine::Label> task, task2;
  engine::Ref<engine::ProgressBar> slider;

  void ShowLevelInfo(bool bShow);
  void ShowProgressUI();
  void loadScene();
  void CompleteSlider();
  // Bound to the briefing's buttons.
  void OnClick();
  void onClickNamed(const std::string& name);

  void awake() override;
  void onDestroy() override;
  void onDrawPass() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<LevelInfoFps1>& c);

private:
  bool m_completing = false;
};
