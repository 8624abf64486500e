#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"

namespace engine {
class Label;
class Slider;
class Transform;
class Tween;
class TweenAlpha;
class TweenPosition;
} // namespace engine

// The message layer over the HUD of a map scene: the wave, warning, head-shot and level
// banners, the floating coin or "+HP" label, the health bar of the opponent last hit, the
// bomb-defusal and hostage-rescue progress bars and a blinking wave text. Every item hides
// itself after its own time; a new call never cancels an earlier call's hide. Timed hides and
// the floating label count game time. Reached through its static. Main thread only.
class QDT : public engine::Component {
public:
  static engine::Ref<QDT> qdt;
  // Engine time at which the defusal sound last played.
  static float defuseTime;

  // Opponent health bar of the normal view and of the scope.
  engine::Ref<engine::Slider> enemyBlood;
  engine::Ref<engine::Slider> enemyBloodS;
  float showBloodSTime = 0;
  bool bShowBlood = false;
  // Blinking wave text.
  engine::Ref<engine::Label> wave;
  bool bShowWave = false;
  engine::Ref<engine::TweenAlpha> headShot;
  // Wave banner and its text.
  engine::Ref<engine::TweenPosition> rounds;
  engine::Ref<engine::Label> roundCount;
  engine::Ref<engine::Slider> breakBombSlider;
  engine::Ref<engine::Slider> rescueHostageSlider;
  engine::Ref<engine::TweenAlpha> warning;
  // The floating label, its stop height and rising speed in local units.
  engine::Ref<engine::Label> coinsLabel;
  float maxY = 300;
  float moveSpeed = 100;
  // The bomb being defused and the hostage being rescued (their objects: gone reads empty).
  engine::Ref<engine::GameObject> curBreakBomb;
  engine::Ref<engine::GameObject> curRescueHostage;
  // Level banner and its tween.
  engine::Ref<engine::Label> level;
  engine::Ref<engine::Tween> levelTween;

  // Wave banner with the wave's text; hidden 5 s later.
  void ShowRounds(const std::string& text);
  void ShowWarning();
  void ShowHeadShot();
  // Floating "+<coins> Coins".
  void ShowCoins(int coins);
  // Floating "+HP".
  void ShowAddBlood();
  // The opponent's health left as a fraction; 0 hides the bar.
  void showEnemyBlood(float fraction);
  void ShowBreakBomb(bool bShow, engine::Transform* bomb);
  void ShowRescueHostage(bool bShow, engine::Transform* hostage);
  // Level banner with the sniper-mode level.
  void ShowLevel();
  void ShowLevel(bool bShow, int il);
  void showWave(const std::string& text);
  void showWaveFinish();
  void changeColor();
  void ShowResult();

  // Targets of the timed hides.
  void HideRounds();
  void HideWarning();
  void HideHeadShot();
  void HideLevel();

  void awake() override;
  void update() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<QDT>& c);

private:
  void showFloating(const std::string& text);
  engine::Routine coinsMove();
  engine::Routine progress(bool bomb);
};
