#pragma once

#include <memory>
#include <vector>

#include "game/state/map_r.h"

// The five maps, built in code, and the current map's number. Owned by GameR. Main thread only.
class MapManagerR {
public:
  // Builds the maps and stores every one as unlocked.
  MapManagerR();
  // How many maps the table holds: the numbers 1 to this are maps.
  static int mapCount();

  std::vector<std::unique_ptr<MapR>> maps;
  // The current map's 1-based number; the map with number n plays in the scene "map" + n.
  int curMapIndex1 = 1;
  MapR* curUnlockMap = nullptr;
  std::vector<int> mapMaping;

  int curMapIndex() const { return curMapIndex1; }
  void set_curMapIndex(int n) { curMapIndex1 = n; }
  void SetCurMapIndex(int n) { curMapIndex1 = n; }
  int GetCurMapIndex() const { return curMapIndex1; }

  // None while the current number is outside 1 to 5.
  MapR* GetCurMap() const;
  // None outside 0 to 4.
  MapR* GetMapByIndex(int position) const;
  void CheckUnlLockMap(int level);
  void setMapsRref(const std::vector<engine::GameObject*>& objects);
  void CreateMap() {}
  void UnlockAllMaps();
  void ClearAllMaps();
  void SetCurUnlockMap(MapR* map) { curUnlockMap = map; }
  int getZombieModeMap(int level) const;

  void InitMaps();
};
