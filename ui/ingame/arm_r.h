#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Canvas;
class UiImage;
} // namespace engine

// The crosshair: four bars around the screen centre on a UI-layer canvas (the parent's). They
// spread while the player moves, pulse outward while fire is held, close otherwise and turn red
// while the aiming ray rests on a target. The canvas is off while the game is paused. Tagged
// "Arms" in the map scenes.
class ArmR : public engine::Component {
public:
  // The crosshair object and instance of the loaded scene.
  static engine::Ref<engine::GameObject> Instacne;
  static engine::Ref<ArmR> Arm;
  // Spread of each bar in canvas units; the mission start rewrites it for the gloves.
  static float lSize;
  static float lsSize;

  engine::Ref<engine::Canvas> canvas;
  // Screen point of the normal view's aim (authored) and of the scope's (the screen centre).
  glm::vec3 armVec3{0.0f};
  glm::vec3 armSightVec3{0.0f};
  // Bars: 0 top, 1 bottom, 2 left, 3 right.
  std::vector<engine::Ref<engine::UiImage>> arms;
  // Rest offset of each bar along its axis.
  std::vector<float> preArmsPos{0, 0, 0, 0};
  // Countdown of the fire pulse, seconds.
  float fireTime = 0;
  bool IsAimedColor = false;

  // The spread step; the movement stick calls it once per frame during play.
  void UpdateArm();
  void SetAimedColor();
  void SetNormalColor();

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<ArmR>& c);

private:
  // Moves every bar a fraction of the way to its target: spread out or back to rest.
  void moveBars(float fraction, bool spread);
  void setBarsColor(glm::vec4 color);
};
