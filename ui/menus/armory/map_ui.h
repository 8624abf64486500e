#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

// The armory's map screen: the chosen map's picture behind a wipe (closing, the new picture,
// opening; one step every 0.05 s), and "n" + "Map" buttons that choose a map while no wipe
// runs. State MAP. Its handler is bound to its buttons and reads BtnClick::btnname. Reached
// through its static.
class MapUI : public engine::Component {
public:
  static engine::Ref<MapUI> mapScript;
  static int mapIndex;
  static int activeMapIndex;
  static constexpr double kWipeStep = 0.05;

  engine::Ref<engine::GameObject> mapUI;
  engine::Ref<engine::Sprite> map;
  engine::Ref<engine::Label> unLockDesc;
  bool bChange = false;
  bool bOpen = false;
  float a = 0.01f;
  std::string mapName;
  // A wipe is running: map buttons are ignored.
  bool bPress = false;

  void ShowMap(bool bShow);
  void ShowMapSelf();
  void MapBtnResponse();
  void StartGame();
  // One step of the wipe; reached by a timed call by name while it runs.
  void WipeStep();

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<MapUI>& c);
};
