#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/state/prop_r.h"

// The equipment table, read once per run from the packaged "props" table: every item, the
// lists of gloves, armours and grenades, the single medical pack, decoy and radar, and the
// player's selection of each selectable kind. Owned by GameR. Main thread only.
class PropManagerR {
public:
  // Parses the packaged table and loads every item's stored keys. A damaged table is logged
  // and leaves the table empty.
  PropManagerR();
  explicit PropManagerR(const std::string& tableText);

  std::vector<std::unique_ptr<PropR>> allProps;
  std::vector<PropR*> gloves;
  std::vector<PropR*> armors;
  std::vector<PropR*> grenades;
  PropR* medical = nullptr;
  PropR* decoy = nullptr;
  PropR* radar = nullptr;
  int curSelectedGlove = 0;
  int curSelectedArmor = 0;
  int curSelectedGrenade = 0;

  // The selected item of the kind; none while the selection lies outside the kind's list.
  PropR* getCurSelectedGloves() const;
  PropR* getCurSelectedArmor() const;
  PropR* getCurSelectedGrenades() const;
  // 0 while there is no selected item.
  int getCurSelectedGlovesCount() const;
  int getCurSelectedArmorCount() const;
  int getCurSelectedGrenadesCount() const;
  PropR* getGlove(int position) const;
  PropR* getArmor(int position) const;
  PropR* getGrenade(int position) const;

  const std::vector<std::unique_ptr<PropR>>& getAllProps() const { return allProps; }
  const std::vector<PropR*>& getGloves() const { return gloves; }
  const std::vector<PropR*>& getArmors() const { return armors; }
  const std::vector<PropR*>& getGrenades() const { return grenades; }
  PropR* getMedical() const { return medical; }
  PropR* getDecoy() const { return decoy; }
  PropR* getRadar() const { return radar; }

  void setCurSelectedGlove(int position);
  void setCurSelectedArmor(int position);
  void setCurSelectedGrenade(int position);

  void EquipProp(const PropR& item);
  bool IfEquipThisProp(const PropR& item) const;
  bool ifNeedEquipBtn(const PropR& item) const;
  void SetDecoyPref(engine::GameObject* object);

  static constexpr const char* kResource = "props";

private:
  void build(const std::string* tableText);
  bool parse(const std::string& tableText);

  // Stand in for the medical pack, decoy and radar while the table has none of that kind.
  PropR m_emptyMedical, m_emptyDecoy, m_emptyRadar;
};
