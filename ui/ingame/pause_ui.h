#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"

namespace engine {
class Label;
class ProgressBar;
class Slider;
class Tween;
} // namespace engine

// The pause dialog of a map scene: it stops the game's time and offers resume, the look
// sensitivity and smoothing sliders, the auto-fire switch and leaving for the menu scene behind
// a progress bar. Slider changes act at once and are stored only by "Resume". Reached through
// its static. Main thread only.
class PauseUI : public engine::Component {
public:
  static engine::Ref<PauseUI> pauseUIScript;
  // The menu scene.
  static constexpr const char* LScene = "UI2";

  engine::Ref<engine::GameObject> qPause;
  engine::Ref<engine::GameObject> pauseUi;
  engine::Ref<engine::GameObject> pauseObj;
  engine::Ref<engine::Tween> ts;
  engine::Ref<engine::Slider> sensitivity;
  engine::Ref<engine::Slider> smoothSpeedSlider;
  engine::Ref<engine::Label> sensitivityValue;
  engine::Ref<engine::Label> smoothSpeedLabel;
  engine::Ref<engine::GameObject> AutoFire;
  engine::Ref<engine::GameObject> wpRecommend2;
  engine::Ref<engine::ProgressBar> slider;

  // Slider position of a tuned value and back: the range 0..1 spans 0.02..2.02.
  static float sliderOf(float value) { return value * 0.5f - 0.01f; }
  static float valueOf(float sliderValue) { return (sliderValue + 0.01f) * 2.0f; }

  void ShowQPause();
  // The dialog's buttons, by BtnClick::btnname.
  void PauseBtnResponse();
  void SensitivityChange();
  void SmoothSpeedChange();
  // Reached by the timed call "CompleteSlider": lets the pending scene load take over.
  void CompleteSlider();
  void MoreGames();

  void start() override;
  void onDrawPass() override;
  void onDestroy() override;
  static void resetStatics();
  // The click router's row of this screen, installed once by installIngameUi().
  static void route();
  static void describe(engine::ClassBuilder<PauseUI>& c);

private:
  void exitToMenu();
  engine::Routine loadMenu();
  // Set while the dialog places its sliders, whose change bindings then leave the values alone.
  bool m_opening = false;
  bool m_completing = false;
};
