#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Farrowind {

// The main menu of the menu scene. Its start-up decides the scene's first screen: the start
// splash on the first visit of a run, the store's weapon tab on every later one. It starts
// after the store and the splash (its execution order says so). State MENU.
class Menu : public engine::Component {
public:
  static engine::Ref<Menu> menuScript;
  // The menu scene has been entered before in this run; never stored.
  static bool bStarted;

  engine::Ref<engine::GameObject> menuObj;

  // Showing sets MENU; hiding leaves the state alone.
  void ShowMenu(bool bShow);
  // The store's map tab.
  void ShowStore();
  // The click handler of MENU, by BtnClick::btnname.
  void MenuBtnResponse();

  // For scene bindings; no code calls them.
  void ShowPopDelay();
  void ShowWpReco();
  void ShowMoreGames();
  void DelayOpenExitDialog();
  void DelayOpenExitDialog2();

  // The sibling game of the "Game1" buttons.
  static constexpr const char* kSiblingGame = "com.varnex.ettarsquad";

  void start() override;
  void onDestroy() override;
  static void resetStatics();
  // The click router's row of this screen: installed once by installMenus() and again
  // whenever the screen starts, so a row that was replaced meanwhile comes back with it.
  static void route();
  static void describe(engine::ClassBuilder<Menu>& c);
};

} // namespace Farrowind
