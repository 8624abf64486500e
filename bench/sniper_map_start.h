#pragma once

// The start shared by the benches that time a sniper mission's frames.

#include <string>

namespace bench {

// The menu's start-up in `folder`, then a sniper mission of a late level (position 0, quota
// 103) on `map`, a few frames in. False when the runtime, the menu or the map does not start.
bool startSniperMap(const std::string& folder, int map);

} // namespace bench
