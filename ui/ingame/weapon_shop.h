#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class UiGridLayout;
} // namespace engine

// The in-mission weapon panel, an engine UI-layer panel: a grid with one button per owned
// weapon ("BtnWp" + index + 1); a choice takes that weapon in hand at once. Its buttons are
// bound here, not through the click router; the game's state stays as it is and the time
// stands still while it is open. Reached through its static. Main thread only.
class WeaponShop : public engine::Component {
public:
  static constexpr int kWeapons = 23;

  static engine::Ref<WeaponShop> Instance;

  engine::Ref<engine::GameObject> WeaponShopPanel;
  engine::Ref<engine::GameObject> ScrollViewLeft;
  // The grid of ScrollViewLeft, taken at the first update.
  engine::Ref<engine::UiGridLayout> leftGridLayoutGroup;

  // Shows the owned weapons; time scale 0.
  void Show();
  // Time scale 1, panel hidden.
  void Hide();
  // A grid button, by its object name.
  void OnClickScrollViewLeft(const std::string& name);
  // Equips the weapon and takes it in hand.
  void SwitchWp(int index);

  void awake() override;
  void start() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<WeaponShop>& c);
};
