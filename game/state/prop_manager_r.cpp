/*
 * Builds the prop table from XML text and tracks which glove, armour and grenade are selected.
 * Those kinds are kept in lists, and a selection is a position in its list, saved in the
 * preference store; medical, decoy and radar are single items behind pointers. allProps owns the
 * parsed items and the lists only point into it, so they must be emptied together. Construction
 * parses first, then initialises the props, then loads the selections.
 */
#include "game/state/prop_manager_r.h"

#include "engine/io/xml_document.h"
#include "game/state/player_prefs.h"
#include "game/state/table_reader.h"

using Persist::PlayerPrefs;

namespace {

constexpr TableReader kTable("PropManagerR", "props");

// Null outside the list, so a stored position that no longer fits, or a table that failed to load,
// gives no item instead of a bad access.
PropR* at(const std::vector<PropR*>& list, int position) {
  if (position < 0 || position >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(position)];
}

bool selectable(PropsClassify pc) {
  return pc == PropsClassify::Gloves || pc == PropsClassify::Armor || pc == PropsClassify::Grenade;
}

} // namespace

PropManagerR::PropManagerR() {
  build(nullptr);
}

PropManagerR::PropManagerR(const std::string& tableText) {
  build(&tableText);
}

void PropManagerR::build(const std::string* tableText) {
  // Pointing at the empty records first means these are never null, even when the table has no
  // such item; the initProp calls below and SetDecoyPref use them unchecked.
  medical = &m_emptyMedical;
  decoy = &m_emptyDecoy;
  radar = &m_emptyRadar;

  std::optional<std::string> text = TableReader::load(tableText, kResource);
  bool ok = text ? parse(*text) : kTable.fail("is missing");
  if (!ok) {
    // A parse can fail halfway with items already listed. The lists and pointers are reset along
    // with allProps, since they would otherwise refer to destroyed items.
    gloves.clear();
    armors.clear();
    grenades.clear();
    medical = &m_emptyMedical;
    decoy = &m_emptyDecoy;
    radar = &m_emptyRadar;
    allProps.clear();
  }

  // Runs once the table is settled, so it never touches half-read or discarded items.
  for (PropR* p : gloves) p->initProp();
  for (PropR* p : armors) p->initProp();
  for (PropR* p : grenades) p->initProp();
  medical->initProp();
  decoy->initProp();
  radar->initProp();

  curSelectedGlove = PlayerPrefs::GetInt("P.curSelectedGlove", 0);
  curSelectedArmor = PlayerPrefs::GetInt("P.curSelectedArmor", 0);
  curSelectedGrenade = PlayerPrefs::GetInt("P.curSelectedGrenade", 0);
}

bool PropManagerR::parse(const std::string& tableText) {
  auto record = [&](const engine::XmlNode& element, const std::string& where) {
    // Each item has its own allocation, so pointers to it stay valid when allProps grows.
    allProps.push_back(std::make_unique<PropR>());
    PropR& item = *allProps.back();
    auto readField = [&](const TableField& field) {
      const std::string& n = field.name;
      const std::string& value = field.value;
      bool ok = true;
      if (n == "name") {
        item.name = value;
      } else if (n == "pc") {
        if (value == "Gloves") {
          item.pc = PropsClassify::Gloves;
          // Taken before the push, so the index equals the item's position: the first glove gets
          // 0, the second 1. EquipProp and IfEquipThisProp depend on that match.
          item.index = static_cast<int>(gloves.size());
          gloves.push_back(&item);
        } else if (value == "Armor") {
          item.pc = PropsClassify::Armor;
          item.index = static_cast<int>(armors.size());
          armors.push_back(&item);
        } else if (value == "Grenade") {
          item.pc = PropsClassify::Grenade;
          item.index = static_cast<int>(grenades.size());
          grenades.push_back(&item);
        } else if (value == "Medical") {
          item.pc = PropsClassify::Medical;
          // If the table has several medical items, the last one wins; the others stay in allProps
          // but are not initialised.
          medical = &item;
        } else if (value == "Decoy") {
          item.pc = PropsClassify::Decoy;
          decoy = &item;
        } else if (value == "Radar") {
          item.pc = PropsClassify::Radar;
          radar = &item;
        }
      } else if (n == "spriteName") {
        item.spriteName = value;
      } else if (n == "desc") {
        item.desc = value;
      } else if (n == "count") {
        int count = 0;
        ok = field.asInt(count);
        if (ok) item.setCount(count, true);
      } else if (n == "price") {
        ok = field.asInt(item.price);
      } else if (n == "power") {
        ok = field.asInt(item.power);
      } else if (n == "resistance") {
        ok = field.asInt(item.resistance);
      }
      // Still true for a field name not listed above, so extra fields are ignored, while a number
      // that cannot be read reports failure.
      return ok;
    };
    return kTable.fields(element, where, readField);
  };
  return kTable.read(tableText, "props", "item", record);
}

PropR* PropManagerR::getCurSelectedGloves() const {
  return at(gloves, curSelectedGlove);
}

PropR* PropManagerR::getCurSelectedArmor() const {
  return at(armors, curSelectedArmor);
}

PropR* PropManagerR::getCurSelectedGrenades() const {
  return at(grenades, curSelectedGrenade);
}

// No selected item counts as 0, the same as an item the player has run out of.
int PropManagerR::getCurSelectedGlovesCount() const {
  PropR* p = getCurSelectedGloves();
  return p ? p->count : 0;
}

int PropManagerR::getCurSelectedArmorCount() const {
  PropR* p = getCurSelectedArmor();
  return p ? p->count : 0;
}

int PropManagerR::getCurSelectedGrenadesCount() const {
  PropR* p = getCurSelectedGrenades();
  return p ? p->count : 0;
}

PropR* PropManagerR::getGlove(int position) const {
  return at(gloves, position);
}

PropR* PropManagerR::getArmor(int position) const {
  return at(armors, position);
}

PropR* PropManagerR::getGrenade(int position) const {
  return at(grenades, position);
}

// The position is stored unchecked; one outside the list makes getCurSelectedGloves return null.
void PropManagerR::setCurSelectedGlove(int position) {
  curSelectedGlove = position;
  PlayerPrefs::SetInt("P.curSelectedGlove", position);
  PlayerPrefs::Flush();
}

void PropManagerR::setCurSelectedArmor(int position) {
  curSelectedArmor = position;
  PlayerPrefs::SetInt("P.curSelectedArmor", position);
  PlayerPrefs::Flush();
}

void PropManagerR::setCurSelectedGrenade(int position) {
  curSelectedGrenade = position;
  PlayerPrefs::SetInt("P.curSelectedGrenade", position);
  PlayerPrefs::Flush();
}

// Selects by the item's index, so it must come from this table. The single kinds have nothing to
// choose and are ignored.
void PropManagerR::EquipProp(const PropR& item) {
  switch (item.pc) {
  case PropsClassify::Gloves:
    setCurSelectedGlove(item.index);
    break;
  case PropsClassify::Armor:
    setCurSelectedArmor(item.index);
    break;
  case PropsClassify::Grenade:
    setCurSelectedGrenade(item.index);
    break;
  default:
    break;
  }
}

// The count matters because selections default to 0: with no gloves held, glove 0 is selected but
// does not read as equipped. The single kinds count as equipped as soon as one is held.
bool PropManagerR::IfEquipThisProp(const PropR& item) const {
  switch (item.pc) {
  case PropsClassify::Gloves:
    return item.index == curSelectedGlove && item.count > 0;
  case PropsClassify::Armor:
    return item.index == curSelectedArmor && item.count > 0;
  case PropsClassify::Grenade:
    return item.index == curSelectedGrenade && item.count > 0;
  default:
    return item.count > 0;
  }
}

bool PropManagerR::ifNeedEquipBtn(const PropR& item) const {
  return selectable(item.pc);
}

// Without a decoy in the table, the object goes to the empty record.
void PropManagerR::SetDecoyPref(engine::GameObject* object) {
  decoy->pref = object;
}
