#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

// The armory's pack tab: four fixed bundles of equipment for coins ("buy1" to "buy4"). Its
// handler is bound to the tab's buttons and reads BtnClick::btnname. Reached through its static.
class ShopUI : public engine::Component {
public:
  static engine::Ref<ShopUI> shopUIScript;

  engine::Ref<engine::GameObject> shopObj;

  void ShowShop(bool bShow);
  void ShopBtnResponse();

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<ShopUI>& c);
};
