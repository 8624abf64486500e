#pragma once

#include <string>

// How the menu scene's "Play" buttons leave for a map.
namespace menuSceneLoader {

// The map's scene behind the loading panel; once a mission has been played before, an
// interstitial comes first and the load follows when it is out of the way.
void loadBehindPanel(const std::string& scene);

} // namespace menuSceneLoader
