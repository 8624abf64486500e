/*
 * Prepares the world for a run from the given options, and picks the default folder for saved
 * data.
 */
#include "engine/runtime/runtime.h"

#include <cstdlib>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/world.h"

namespace engine {

bool startRuntime(const RuntimeOptions& options) {
  World& world = World::get();
  world.resetForTest();
  std::string root = options.contentRoot.empty() ? Content::defaultRoot() : options.contentRoot;
  auto content = Content::open(root);
  // On failure the world has already been reset, but the frame step, random seed and preferences
  // are untouched.
  if (!content) return false;
  world.scenes().setContent(content);
  world.setFrameStep(options.frameStep);
  reseedShared(options.seed);
  resetPreferencesForTest(options.dataFolder);
  return true;
}

std::string defaultDataFolder() {
  // A variable that is set but empty counts as missing. XDG_DATA_HOME wins over HOME, and with
  // neither the folder is relative to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/vantorel";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/vantorel";
  return ".vantorel-data";
}

} // namespace engine
