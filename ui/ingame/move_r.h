#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class UiImage;
}
class Joystick;
class ArmR;

// The movement stick's area on the left of the screen and the four direction tests the player
// code asks. A touch that begins in the area takes the stick; any touch that ends there
// releases it. Sits on the map scene's object tagged "Games". Bounds are screen pixels, origin
// bottom-left, scaled from the reference screen at the first update.
class MoveR : public engine::Component {
public:
  engine::Ref<Joystick> leftJoystick;
  // Right bound of the stick area; the look drag takes touches at or right of it.
  float xLeftJoyStick = 280;
  // The narrow bound of maps without free movement.
  float xBJ = 65;
  // Upper bound of the stick area.
  float yBtn = 300;
  engine::Ref<engine::UiImage> joyStickBg;
  engine::Ref<engine::UiImage> joyStick;
  engine::Ref<ArmR> arm;
  bool bLookDownMap = false;
  bool bMoveMap = true;

  // The stick of the loaded map scene; none outside one.
  static MoveR* sceneMove();

  // Direction tests on the scene stick's output; a diagonal with equal parts counts as forward
  // or back, and |component| below 0.01 is a dead zone. All false without a stick.
  static bool bForward();
  static bool bBack();
  static bool bLeft();
  static bool bRight();

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<MoveR>& c);

private:
  void showStick(bool show);
};
