#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

// The free item offer: 3 medical packs or 3 grenades for a rewarded advertisement, with the
// game's time stopped while it shows. No screen of the game opens it; an opener gives the item
// and its origin, and the origin -1 makes "Close" restart the level. Reached through its
// static. Main thread only.
class FreeMOrGUI : public engine::Component {
public:
  static engine::Ref<FreeMOrGUI> freeMOrGUIScript;

  engine::Ref<engine::GameObject> FreeMOrGObj;
  engine::Ref<engine::Sprite> prop;
  engine::Ref<engine::Label> desc;
  // 1 medical packs, any other value grenades.
  int propIndex = -1;
  // The opener's origin; -1 restarts the level on "Close".
  int fr = -1;

  // Item -1 draws medical packs or grenades with equal chance. Opening stops the time (scale
  // 0, state FREEMORG); closing starts it again.
  void ShowFreeMOrG(bool show, int item, int origin);
  // "Close" and "Continue", by BtnClick::btnname.
  void FreeMOrGBtnResponse();
  // The grant of the rewarded advertisement of code 2; the offer stays open.
  void GetFreeMorG();

  void start() override;
  void onDestroy() override;
  static void resetStatics();
  // The click router's row of this screen, installed once by installIngameUi().
  static void route();
  static void describe(engine::ClassBuilder<FreeMOrGUI>& c);
};
