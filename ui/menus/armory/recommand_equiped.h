#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

// The loadout overview between the armory and the map screen: the guns and items taken along,
// a gun to buy, and shortcuts back into the armory's tabs. State RECOMMANDEQUIPED. Its handler
// is bound to its buttons and reads BtnClick::btnname. Reached through its static.
class RecommandEquiped : public engine::Component {
public:
  static engine::Ref<RecommandEquiped> recommandEquipedScript;

  engine::Ref<engine::GameObject> recommandEquipedObj;
  engine::Ref<engine::Sprite> recommandGun;
  engine::Ref<engine::Label> recommandGunName, recommandGunPrice;
  engine::Ref<engine::Sprite> mainGun, subGun;
  std::vector<engine::Ref<engine::GameObject>> props;
  int rWpIndex = -1;
  float wpScaleX = 1, wpScaleY = 1;

  void ShowRecommandEquiped(bool bShow);
  void ShowRecommandGun();
  void ShowEquiped();
  void RecommandEquipedResponse();

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<RecommandEquiped>& c);
};
