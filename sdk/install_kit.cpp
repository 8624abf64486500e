#include "sdk/install_kit.h"

#include "engine/runtime/install_engine.h"

void installKit() {
  engine::installEngine();
  static bool installed = false;
  engine::installLayer(installed, [] {
    // The kit's component types and static resets are listed here, by source file.
  });
}
