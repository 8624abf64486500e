/*
 * Collects log lines in one shared string that the drawing pass shows, and separately keeps one
 * object alive across loads.
 */
#include "services/logs_zn.h"

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/scene/world.h"

std::string LogsZn::logstr;
std::optional<engine::gui::Rect> LogsZn::rect;
engine::Ref<engine::GameObject> LoadLevelUnDestroyZn::Instance;

void LogsZn::resetStatics() {
  logstr.clear();
  rect.reset();
}

void LogsZn::describe(engine::ClassBuilder<LogsZn>& /*c*/) {}

const engine::gui::Rect& LogsZn::Rect() {
  if (!rect)
    rect = engine::gui::Rect{0, 0, static_cast<float>(engine::Screen::width()),
                             static_cast<float>(engine::Screen::height())};
  return *rect;
}

void LogsZn::Log(const std::string& str) {
  // Measures the screen at the first logged line, even if nothing has been drawn yet.
  Rect();
  engine::log::info("LogsZn: " + str);
  logstr += str;
  logstr += "\r\n";
  if (logstr.size() > kMaxChars) {
    // Cuts at a line break so no partial line stays. At 65600 characters the search starts at 64
    // and the erase runs through the next break. A single line over the limit is dropped whole,
    // since the next break is its own end.
    size_t cut = logstr.find("\r\n", logstr.size() - kMaxChars);
    logstr.erase(0, cut == std::string::npos ? logstr.size() - kMaxChars : cut + 2);
  }
}

void LogsZn::onDrawPass() {
  engine::gui::label(Rect(), logstr);
}

void LoadLevelUnDestroyZn::resetStatics() {
  Instance.reset();
}

void LoadLevelUnDestroyZn::describe(engine::ClassBuilder<LoadLevelUnDestroyZn>& /*c*/) {}

void LoadLevelUnDestroyZn::awake() {
  engine::World& world = engine::World::get();
  if (Instance) {
    world.destroy(gameObject());
    return;
  }
  Instance = gameObject();
  world.keepAcrossLoads(gameObject());
}
