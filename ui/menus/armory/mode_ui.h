#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

// The armory set's mode screen: competitive, elite or zombie, held in memory for the process.
// State MODE; it opens itself when created in that state. Its handler is bound to its buttons
// and reads BtnClick::btnname. Reached through its static.
class ModeUI : public engine::Component {
public:
  static engine::Ref<ModeUI> modeUIScript;

  engine::Ref<engine::GameObject> modeUI;
  // One marker per mode value; a mode without one shows none.
  std::vector<engine::Ref<engine::GameObject>> selecteds;

  void ShowMode(bool bShow);
  void ShowSelecteds();
  void ModeBtnResponse();

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<ModeUI>& c);
};
