#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Label;
} // namespace engine

// The small weapon offer card of the pause and result panels of a map scene: a locked gun's
// picture, background and name; the panel's "WpReco" opens the offer dialog for its gun. The
// card lives on the panel's card object. Main thread only.
class WpRecommend2 : public engine::Component {
public:
  // The card that started last.
  static engine::Ref<WpRecommend2> wpRecommendScript;

  // The card; this component's own object when the scene names none.
  engine::Ref<engine::GameObject> wpRecommendObj;
  // A GUNS value; NULL (24) when the card has no gun.
  int curGun = 24;
  engine::Ref<engine::Label> wpName;
  engine::Ref<engine::GameObject> bg1;
  engine::Ref<engine::GameObject> bg2;
  engine::Ref<engine::GameObject> bg3;

  void Show(bool bShow, int gun);
  void ShowWeapon(bool bShow);
  void ShowBg(int i);
  static int ShowRandowGun();
  void ResetGun();

  // The card on a panel's card object; null when it has none.
  static WpRecommend2* of(const engine::Ref<engine::GameObject>& cardObject);
  // A panel's "WpReco": while the card has a gun, the card hides and the dialog opens for it.
  static void openOffer(const engine::Ref<engine::GameObject>& cardObject);

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<WpRecommend2>& c);
};
