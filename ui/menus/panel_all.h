#pragma once

#include <string>

#include "engine/scene/component.h"

// Marks the root of a scene's widget tree, under which the dialogs built from templates are
// placed. A scene holds one.
class PanelAll : public engine::Component {
public:
  // The first PanelAll object of the loaded scene; null when the scene has none.
  static engine::GameObject* GetPanelAll();

  // A copy of the template "UIPrefs/" + `name` under the root, at local position zero (its
  // rotation and scale as the template has them). A scene without a root gets the copy under
  // `fallback` instead, so its dialog still works. Null, with a log line, when the template is
  // missing.
  static engine::GameObject* InstantiateDialog(const std::string& name,
                                               engine::GameObject* fallback);
};
