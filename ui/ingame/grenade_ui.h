#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Tween;
} // namespace engine

// The grenade offer of a map scene: 3 grenades for a rewarded advertisement. The time goes on
// behind it; its state holds the mission. It does not remember the state it opened over: "Close"
// always returns to play. Reached through its static. Main thread only.
class GrenadeUI : public engine::Component {
public:
  static engine::Ref<GrenadeUI> grenadeUIScript;

  engine::Ref<engine::GameObject> panelObj;
  // The opening tween of panelObj, taken at the first update.
  engine::Ref<engine::Tween> ts;

  // True opens the offer (weapons music, tween, state GRENADESHOP); false closes it.
  void Show(bool show);
  // "Close" and "Watch", by BtnClick::btnname.
  void GrenadeBtnResponse();

  void start() override;
  void onDestroy() override;
  static void resetStatics();
  // The click router's row of this screen, installed once by installIngameUi().
  static void route();
  static void describe(engine::ClassBuilder<GrenadeUI>& c);
};
