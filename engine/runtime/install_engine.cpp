#include "engine/runtime/install_engine.h"

#include "engine/scene/world.h"

namespace engine {

void installLayer(bool& installed, const std::function<void()>& body) {
  if (installed) return;
  installed = true;
  size_t first = World::staticResetCount();
  body();
  World::runStaticResets(first);
}

void installEngine() {
  static bool installed = false;
  installLayer(installed, [] {
    // The engine's component types, built-in systems (in frame order of registration) and
    // static resets are listed here.
  });
}

} // namespace engine
