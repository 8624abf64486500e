/*
 * Runs a picture wipe from the frame update: a button's change(n) sets the flags and the target
 * name, and update feeds them to mapWipe::step until it reports the picture open. Presses during a
 * wipe are dropped, because bPress stays false until then.
 */
#include "ui/menus/armory/map_tween.h"

#include "engine/scene/game_object.h"
#include "engine/widgets/sprite.h"
#include "ui/menus/armory/map_wipe.h"

namespace {
// The picture counts as closed below this fill.
constexpr float kClosedBelow = 0.01f;
} // namespace

void MapTween::describe(engine::ClassBuilder<MapTween>& c) {
  c.field("map", &MapTween::map)
      .method("MapChange1", &MapTween::MapChange1)
      .method("MapChange2", &MapTween::MapChange2)
      .method("MapChange3", &MapTween::MapChange3)
      .method("MapChange4", &MapTween::MapChange4)
      .method("MapChange5", &MapTween::MapChange5);
}

void MapTween::change(int n) {
  if (!bPress) return;
  // The previous wipe left its last step size here, so each change starts again from the smallest.
  a = 0.01f;
  bChange = true;
  bPress = false;
  mapName = "map" + std::to_string(n);
}

void MapTween::update() {
  engine::Sprite* picture = map.get();
  if (!picture) return;
  if (mapWipe::step(*picture, a, bChange, bOpen, mapName, kClosedBelow)) bPress = true;
}
