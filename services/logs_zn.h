#pragma once

#include <optional>
#include <string>

#include "engine/gui/gui.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

// The on-screen debug log: any code appends lines, and an object carrying the component draws
// the whole text over the screen in every drawing pass. The lines also go to the debug log so
// that runs without a screen see them. Main thread only.
class LogsZn : public engine::Component {
public:
  // Past this the oldest lines go: the log would otherwise grow for the whole run.
  static constexpr size_t kMaxChars = size_t(64) << 10;

  static std::string logstr;
  // The screen as measured at the first use; a later resize leaves it.
  static std::optional<engine::gui::Rect> rect;
  static void resetStatics();

  // Works with or without a LogsZn in the scene.
  static void Log(const std::string& str);
  static const engine::gui::Rect& Rect();

  void onDrawPass() override;
  static void describe(engine::ClassBuilder<LogsZn>& c);
};

// Keeps its object across scene loads; the copies that later loads of its scene bring destroy
// their whole object when they are created.
class LoadLevelUnDestroyZn : public engine::Component {
public:
  static engine::Ref<engine::GameObject> Instance;
  static void resetStatics();

  void awake() override;
  static void describe(engine::ClassBuilder<LoadLevelUnDestroyZn>& c);
};
