#pragma once

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/state/props_classify.h"

// One piece of equipment or one consumable of the "props" table, with the player's count and
// wear stored under "P.count" and "P.damage" followed by its sprite name. Owned by the table.
class PropR {
public:
  PropsClassify pc = PropsClassify::ALL;
  std::string name;
  std::string spriteName;
  std::string desc;
  int index = 0;
  int count = 0;
  // Writing the field changes memory only.
  int price = 0;
  int power = 0;
  int damage = 0;
  int resistance = 0;
  engine::Ref<engine::GameObject> pref;

  // With binit the call only fills a key that is still absent; a negative count is stored as 0.
  void setCount(int value, bool binit);
  // No lower bound.
  void add(int n);
  void setDamage(int value, bool binit);
  void initProp();

  PropsClassify getPc() const { return pc; }
  void setPc(PropsClassify value) { pc = value; }
  const std::string& getName() const { return name; }
  void setName(const std::string& value) { name = value; }
  const std::string& getSpriteName() const { return spriteName; }
  void setSpriteName(const std::string& value) { spriteName = value; }
  const std::string& getDesc() const { return desc; }
  void setDesc(const std::string& value) { desc = value; }
  int getCount() const { return count; }
  int getPrice() const { return price; }
  void setPrice(int value) { price = value; }
  int getPower() const { return power; }
  void setPower(int value) { power = value; }
  int getDamage() const { return damage; }
  int getResistance() const { return resistance; }
  void setResistance(int value) { resistance = value; }
  engine::GameObject* getPref() const { return pref.get(); }
  void setPref(engine::GameObject* value) { pref = value; }
  void setIndex(int value) { index = value; }

  static constexpr const char* kCountKey = "P.count";
  static constexpr const char* kDamageKey = "P.damage";
};
