#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Grid;
class ScrollView;
} // namespace engine

// The armory's zombie-mode level list: pages of seven levels made from a page template, those
// up to the zombie-mode level open, the selected one under the marker. State LEVEL. Its
// handler is bound to its buttons and reads BtnClick::btnname. Reached through its static.
class LevelUI : public engine::Component {
public:
  static engine::Ref<LevelUI> levelUIScript;
  static float preScrollView;
  static constexpr int kPerPage = 7;

  engine::Ref<engine::GameObject> levelUI, mapSprite;
  engine::Ref<engine::Grid> uiGrid;
  engine::Ref<engine::GameObject> selected;
  std::vector<engine::Ref<engine::GameObject>> mapsArray;
  engine::Ref<engine::ScrollView> sv;
  engine::Ref<engine::GameObject> allTran;

  void ShowLevel(bool bShow);
  void CreateMap();
  void ShowMapsInfo();
  void ClearMaps();
  void LevelBtnResponse();

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<LevelUI>& c);
};
