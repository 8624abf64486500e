#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

// The armory set's header: the coins, the mode badge and the set's navigation buttons
// ("SwitchMode" back to the mode screen, "BeginButtom" on to the next screen of the chain).
// Its handler is bound to those buttons and reads BtnClick::btnname. Reached through its static.
class CommonUI : public engine::Component {
public:
  static engine::Ref<CommonUI> commonUIScript;

  engine::Ref<engine::Label> coins, mode;
  engine::Ref<engine::Sprite> modeSprite;

  void UpdateCommon();
  void CommonBtnResponse();

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<CommonUI>& c);
};
