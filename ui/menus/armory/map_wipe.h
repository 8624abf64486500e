#pragma once

#include <string>

namespace engine {
class Sprite;
} // namespace engine

// The map picture's wipe, one step at a time: while closing the fill shrinks by a growing
// step `a` until it falls below `closedBelow`, then the picture becomes `mapName` and opens
// again by a shrinking step. Main thread only.
namespace mapWipe {

// One step of the wipe; true on the step that opens the picture fully.
bool step(engine::Sprite& picture, float& a, bool& bChange, bool& bOpen, const std::string& mapName,
          float closedBelow);

} // namespace mapWipe
