#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_state.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

// The level list of the current map: pages of twelve sniper-mode levels, those up to the best
// reached level open, one marked as the one "Play" starts. State LEVEL. Reached through its
// static.
class LevelS : public engine::Component {
public:
  static constexpr const char* kLocked = "6";
  static constexpr const char* kOpen = "box5";
  static constexpr const char* kChosen = "box6";

  static engine::Ref<LevelS> levelScript;
  // The level "Play" starts: the map's best level, or the one clicked.
  static int curSelectLevel;
  static std::string LScene;

  engine::Ref<engine::GameObject> levelObj;
  engine::Ref<engine::Sprite> map;
  engine::Ref<engine::Label> mapName;
  engine::Ref<engine::GameObject> level;
  engine::Ref<engine::GameObject> loading;
  int levelCount = 12;
  int curPage = 0;
  int selectedLevel = 1;
  GameState preState = GameState::NONE;

  void ShowLevelS(bool bShow);
  void ShowLevel(bool bSelectedLevel);
  // The click handler of LEVEL; the back key passes "Back".
  void LevelBtnResponse(const std::string& btnname);
  void ShowLoading();

  // The best reached sniper-mode level of the current map.
  static int bestLevel();

  void start() override;
  void onDestroy() override;
  static void resetStatics();
  // The click router's row of this screen: installed once by installMenus() and again
  // whenever the screen starts, so a row that was replaced meanwhile comes back with it.
  static void route();
  static void describe(engine::ClassBuilder<LevelS>& c);
};
