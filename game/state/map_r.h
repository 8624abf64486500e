#pragma once

#include <array>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

// One map: fixed values from the map table and its unlock state, stored under "M." keys that
// end with the map's sprite name. Owned by MapManagerR.
class MapR : public engine::Object {
public:
  std::string name;
  std::string spriteName;
  int index = 0;
  float price = 0;
  int watchAdCount = 0;
  int passedLevel = 0;
  int hasWatchedAdCount = 0;
  int playerPosCount = 0;
  bool active = false;
  std::array<bool, 5> posPlayerAtUp{};
  engine::Ref<engine::GameObject> pref;

  bool Active() const { return active; }
  // Stored and saved.
  void set_Active(bool value);
  int HasWatchedAdCount() const { return hasWatchedAdCount; }
  // Stored without a save.
  void set_HasWatchedAdCount(int value);

  void initMap();
  void setMapRank(int level, int stars);
  int getMapRank(int level) const;

  const std::string& getName() const { return name; }
  void setName(const std::string& value) { name = value; }
  const std::string& getSpriteName() const { return spriteName; }
  void setSpriteName(const std::string& value) { spriteName = value; }
  int getIndex() const { return index; }
  void setIndex(int value) { index = value; }
  float getPrice() const { return price; }
  void setPrice(float value) { price = value; }
  engine::GameObject* getPref() const { return pref.get(); }
  void setPref(engine::GameObject* value) { pref = value; }
};
