#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/props_classify.h"

class PropR;

// The armory's equipment tab: the items of one class, made from a row template, each bought one
// at a time (gloves, armour and grenades bought are equipped), and the seven loadout slots. Its
// handler is bound to the tab's buttons and reads BtnClick::btnname. Reached through its static.
class EquipUI : public engine::Component {
public:
  static engine::Ref<EquipUI> equipUIScript;
  static constexpr float kRowStep = 100;

  engine::Ref<engine::GameObject> equipObj, propItemTran;
  std::vector<engine::Ref<engine::GameObject>> propItemsArray;
  std::vector<engine::Ref<engine::GameObject>> equipProps;
  PropsClassify pc = PropsClassify::Gloves;

  void ShowEquip(bool bShow);
  void ShowEquip(int pcValue);
  void ShowEquipItemOrList();
  void ShowEquipItemList(const std::vector<PropR*>& props);
  void ShowEquipItem(PropR* prop);
  void ShowEquiped();
  void EuipeBtnResponse();

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<EquipUI>& c);

private:
  void clearRows();
  void addRow(PropR& prop, int position);
  // The prop of row `n` of the class on show; null when there is none.
  PropR* propOfRow(int n) const;
};
