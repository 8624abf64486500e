#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Sprite;
} // namespace engine

// A free-standing picture wipe: "MapChange1" to "MapChange5", bound to buttons, close the
// picture and open it again on map 1 to 5, one step a frame. Main thread only.
class MapTween : public engine::Component {
public:
  engine::Ref<engine::Sprite> map;
  bool bChange = false;
  bool bOpen = false;
  // Ready for a change.
  bool bPress = true;
  std::string mapName;
  float a = 0.01f;

  void MapChange1() { change(1); }
  void MapChange2() { change(2); }
  void MapChange3() { change(3); }
  void MapChange4() { change(4); }
  void MapChange5() { change(5); }

  void update() override;
  static void describe(engine::ClassBuilder<MapTween>& c);

private:
  void change(int n);
};
