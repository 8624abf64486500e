#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

// The older set's main menu: opens itself when its scene object is created and leads into the
// older store's tabs. State MENU. Reached through its static.
class MenuFps1 : public engine::Component {
public:
  static engine::Ref<MenuFps1> menuScript;
  // The menu has been shown before in this process.
  static bool bStarted;

  engine::Ref<engine::GameObject> menuFps1;

  void ShowMenu();
  // Bound to the menu's buttons; `name` defaults to the clicked button's.
  void OnClick();
  void onClickNamed(const std::string& name);

  void awake() override;
  void onDestroy() override;
  static void resetStatics();
  static void describe(engine::ClassBuilder<MenuFps1>& c);
};
