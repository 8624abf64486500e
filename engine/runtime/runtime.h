#pragma once

#include <cstdint>
#include <string>

namespace engine {

// How a process (the runner or a test fixture) sets the engine up.
struct RuntimeOptions {
  std::string contentRoot; // empty: Content::defaultRoot()
  std::string dataFolder;  // persistent data (preferences, caches); empty: memory only
  uint32_t seed = 1;
  double frameStep = 1.0 / 60.0;
};

// Resets the world, opens the content and the preference store, seeds the shared random source
// and fixes the frame step. False (with an error line) when the content cannot be opened.
bool startRuntime(const RuntimeOptions& options);

// The default persistent-data folder: $XDG_DATA_HOME/vantorel, else ~/.local/share/vantorel.
std::string defaultDataFolder();

} // namespace engine
