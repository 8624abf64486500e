#include "app/autopilot/screen_view.h"

#include <algorithm>

#include "engine/input/active_names.h"
#include "engine/input/clickable_names.h"
#include "engine/input/input.h"
#include "engine/input/script_runner.h"
#include "engine/platform/ad_network_client.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace {

bool inside(const glm::vec4& r, glm::vec2 p) {
  return p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w;
}

} // namespace

const std::vector<std::string>& ScreenView::clickable() {
  // A full-screen advertisement covers the game: nothing of it can be seen or touched until
  // the advertisement closes, so a player waits.
  static const std::vector<std::string> nothing;
  if (auto* ads = engine::World::get().system<engine::AdNetworkClient>();
      ads && ads->coversScreen())
    return nothing;
  return engine::Input::clickableNames().look();
}

namespace {

// By its name, or by the end of its path ("ClipCount/GunClip") where a name is not unique.
engine::GameObject* activeNamed(std::string_view name) {
  return engine::Input::activeNames().find(name);
}

} // namespace

bool ScreenView::shows(std::string_view name) {
  return activeNamed(name) != nullptr;
}

std::optional<std::string> ScreenView::text(std::string_view name) {
  if (const std::string* shown = engine::Input::activeNames().text(name)) return *shown;
  return std::nullopt;
}

bool ScreenView::isFree(glm::vec2 point) {
  // A scratch list, emptied at each call: the hands ask for several points a frame.
  static std::vector<engine::PointerTarget> targets;
  engine::ScriptRunner::collectTargets(targets);
  return std::none_of(targets.begin(), targets.end(), [&](const engine::PointerTarget& t) {
    return t.clickable && inside(t.rect, point);
  });
}
