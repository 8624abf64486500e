/*
 * Builds the list of maps from a fixed table plus prices read from content, then answers lookups
 * and unlocks maps. The constructor runs InitMaps, so the world's content has to be available by
 * then or the prices are 0. A map's position in kMaps is both its index and its place in maps,
 * counted from 0, while curMapIndex1 counts from 1.
 */
#include "game/state/map_manager_r.h"

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "engine/io/json.h"
#include "engine/scene/world.h"

namespace {

struct MapRow {
  const char* name;
  const char* spriteName;
  int watchAdCount;
  int passedLevel;
  int playerPosCount;
  std::array<bool, 5> posPlayerAtUp;
};

// Row order matters: the prices, CheckUnlLockMap and setMapsRref all go by position.
constexpr MapRow kMaps[] = {
    {"Ice Brick", "map1", 3, 0, 5, {false, false, false, false, false}},
    {"Desert", "map2", 3, 7, 5, {false, false, false, false, false}},
    {"City", "map3", 4, 14, 5, {true, false, false, false, false}},
    {"Kabul", "map4", 6, 20, 5, {false, true, false, true, false}},
    {"map5", "map3t", 7, 0, 0, {false, false, false, false, false}},
};

constexpr const char* kPricesResource = "MapPrices";

// The maps' prices, authored with the content ({"prices": [...]}, one per map). No rule of the
// game reads them, so a missing or bad file only logs and leaves the prices at 0.
std::vector<float> loadPrices() {
  engine::Content* content = engine::World::get().content();
  std::optional<std::string> text = content ? content->loadText(kPricesResource) : std::nullopt;
  if (!text) {
    engine::log::warning(std::string("MapManagerR: no resource \"") + kPricesResource +
                         "\"; map prices are 0");
    return {};
  }
  const std::string file =
      content->resourceFile(kPricesResource, ".json").value_or(kPricesResource);
  std::string error;
  auto doc = engine::json::parse(*text, &error);
  if (!doc) engine::log::error("MapManagerR: " + file + ": " + error);
  const engine::Value::Array* list = doc ? (*doc)["prices"].asArray() : nullptr;
  if (!list) {
    engine::log::warning("MapManagerR: \"" + file + "\" has no list \"prices\"" +
                         (error.empty() ? "" : " (" + error + ")") + "; map prices are 0");
    return {};
  }
  std::vector<float> prices;
  // A bad entry still takes its place, so later prices stay with their maps: [10, "x", 30] gives
  // 10, 0, 30.
  for (const engine::Value& v : *list) {
    if (!v.asNumber())
      engine::log::warning("MapManagerR: \"" + file + "\": \"prices\"[" +
                           std::to_string(prices.size()) + "] is not a number; its price is 0");
    prices.push_back(static_cast<float>(v.numberOr(0)));
  }
  return prices;
}

} // namespace

int MapManagerR::mapCount() {
  return static_cast<int>(std::size(kMaps));
}

MapManagerR::MapManagerR() {
  InitMaps();
}

// Destroys the old MapR objects, so pointers from GetCurMap or GetMapByIndex do not survive
// another call, and setMapsRref has to run again.
void MapManagerR::InitMaps() {
  maps.clear();
  mapMaping = {9, 10, 7, 8, 5, 6, 11, 12, 13, 14};
  std::vector<float> prices = loadPrices();
  int index = 0;
  for (const MapRow& row : kMaps) {
    auto map = std::make_unique<MapR>();
    map->index = index++;
    map->name = row.name;
    map->spriteName = row.spriteName;
    map->playerPosCount = row.playerPosCount;
    map->posPlayerAtUp = row.posPlayerAtUp;
    // A short price list leaves the remaining maps at 0, and surplus prices are ignored.
    map->price = static_cast<size_t>(map->index) < prices.size()
                     ? prices[static_cast<size_t>(map->index)]
                     : 0.0f;
    map->watchAdCount = row.watchAdCount;
    map->passedLevel = row.passedLevel;
    map->set_Active(true);
    map->initMap();
    maps.push_back(std::move(map));
  }
  curMapIndex1 = 1;
}

// A curMapIndex1 of 1 gives position 0; a value outside the list gives nullptr.
MapR* MapManagerR::GetCurMap() const {
  return GetMapByIndex(curMapIndex1 - 1);
}

MapR* MapManagerR::GetMapByIndex(int position) const {
  if (position < 0 || position >= static_cast<int>(maps.size())) return nullptr;
  return maps[static_cast<size_t>(position)].get();
}

// Activates maps but does not lock them again. Level 14 meets the 7 of Desert and the 14 of City,
// but not the 20 of Kabul. Positions 0 and 4 are not covered.
void MapManagerR::CheckUnlLockMap(int level) {
  for (int position : {1, 2, 3}) {
    MapR* map = GetMapByIndex(position);
    if (map && !map->active && level >= map->passedLevel) map->set_Active(true);
  }
}

// Pairs objects with maps by position; extra objects are ignored, and maps beyond the list keep
// their pref.
void MapManagerR::setMapsRref(const std::vector<engine::GameObject*>& objects) {
  size_t n = std::min(objects.size(), maps.size());
  for (size_t i = 0; i < n; ++i) maps[i]->pref = objects[i];
}

void MapManagerR::UnlockAllMaps() {
  for (auto& map : maps) map->set_Active(true);
}

void MapManagerR::ClearAllMaps() {
  auto& world = engine::World::get();
  for (engine::GameObject* o : world.findAllWithTag("MAP")) world.destroy(o);
}

int MapManagerR::getZombieModeMap(int level) const {
  // Levels below 1 wrap into the table instead of reading before it.
  int n = static_cast<int>(mapMaping.size());
  // With ten entries, levels 1 and 11 both give slot 0 and the result 10, while level 0 gives slot
  // 9 and the result 15. The + n is needed because a negative remainder stays negative in C++, and
  // the second % n brings the others back into range.
  int slot = ((level - 1) % n + n) % n;
  return mapMaping[static_cast<size_t>(slot)] + 1;
}
