#pragma once

#include "engine/scene/class_info.h"
#include "engine/scene/ref.h"

namespace engine {
class Label;
class ProgressBar;
} // namespace engine

// The hold-to-upgrade bar both defence dialogs share: the labels of the current and next
// level, the bar toward the next level and what is left to pay. A level costs
// NumericalZombieModeManager::needCoinsUpgrade(level + 1) coins on the labels, paid in steps
// of a fiftieth that each add 0.06 to the bar. Main thread only.
struct DefenceHold {
  engine::Ref<engine::Label> leftDefenseV, rightDefenseV, needCoins, nd, tjUpgradeTo;
  engine::Ref<engine::ProgressBar> defenseSlider;
  float intervalTime = 0.01f;
  float preTime = 0;

  static constexpr float kStep = 0.06f;

  // The label refresh; true when PlayerR::level, read first, is below the zombie-mode level.
  bool refresh();
  // One step while the button is held; refused (and retried next frame) without the coins.
  void step();
  // The bar's value, stored as the level's partial progress.
  void storeProgress() const;
};

// The bar's authored fields on a dialog that derives from DefenceHold.
template <class Dialog, class F> F Dialog::*defenceHoldField(F DefenceHold::*member) {
  return member;
}

template <class Dialog> void describeDefenceHold(engine::ClassBuilder<Dialog>& c) {
  c.field("leftDefenseV", defenceHoldField<Dialog>(&DefenceHold::leftDefenseV))
      .field("rightDefenseV", defenceHoldField<Dialog>(&DefenceHold::rightDefenseV))
      .field("defenseSlider", defenceHoldField<Dialog>(&DefenceHold::defenseSlider))
      .field("needCoins", defenceHoldField<Dialog>(&DefenceHold::needCoins))
      .field("nd", defenceHoldField<Dialog>(&DefenceHold::nd))
      .field("tjUpgradeTo", defenceHoldField<Dialog>(&DefenceHold::tjUpgradeTo))
      .field("intervalTime", defenceHoldField<Dialog>(&DefenceHold::intervalTime));
}
