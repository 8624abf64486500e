#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_state.h"

// The map unlock dialog of the menu scene: names the map in MapManagerR::curUnlockMap and the
// two ways to open it; each paid advertisement counts towards the map's stored need. State
// MAPDLG. Reached through its static.
class MapDlg : public engine::Component {
public:
  static engine::Ref<MapDlg> mapDlgScript;

  engine::Ref<engine::GameObject> mapDlgObj;
  GameState preGameState = GameState::NONE;

  void Show(bool bShow);
  // Only the watched count.
  void UpdateMapDlg();
  // The click handler of MAPDLG: "Close", "Watch".
  void MapDlgBtnResponse();
  // One paid advertisement towards the map; the last one unlocks it.
  void Reward();

  void start() override;
  void onDestroy() override;
  static void resetStatics();
  // The click router's row of this screen: installed once by installMenus() and again
  // whenever the screen starts, so a row that was replaced meanwhile comes back with it.
  static void route();
  static void describe(engine::ClassBuilder<MapDlg>& c);

private:
  void setText(const char* child, const std::string& text);
};
