#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Content;
}

// The packaged resources without which no mission can be played: the weapon table and the
// templates every mission is built from. In play their faults are only logged, and a run over
// a broken installation would go on through missions that cannot be won; the runner checks
// them once, before the menus, and stops on the first fault. Reads files only; stores nothing.
// Main thread only.
class CoreContent {
public:
  struct Fault {
    // The file at fault, as a path under the content folder.
    std::string file;
    // What is wrong with it; the details are logged above by the reader that found them.
    std::string why;
  };

  // The templates a mission loads by name: the map scenes' parts, the rig, the sniper-mode
  // gangster and his medical pack, and the object of every gun of the weapon table.
  static std::vector<std::string> missionTemplates();

  // The first fault of the content folder, or none. A folder whose menu scene does not create
  // the game-state object (a tool's or a test's own scenes) holds no game and has none.
  static std::optional<Fault> check(engine::Content& content);
};
