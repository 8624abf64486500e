/*
 * Runs the project's layering script through bash and checks its exit code, first on throwaway
 * trees and then on the real source tree. checkTree builds a tree, passes its root to the script,
 * deletes the tree and hands back the exit code, which the case table compares with 1 for a
 * refused include and 0 for an accepted one. The script is found through VANTOREL_SOURCE_DIR, so
 * the build has to define that macro.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Runs the layering check on a small tree holding one file with one include.
int checkTree(const std::string& file, const std::string& include) {
  // mkdtemp writes the chosen name over the six X in place, so the path needs a writable buffer; a
  // fresh folder for each call keeps the cases apart.
  std::string tpl = (fs::temp_directory_path() / "vantorel-layers-XXXXXX").string();
  fs::path root = mkdtemp(tpl.data());
  for (const char* d : {"engine", "sdk", "game", "ui", "services", "app"})
    fs::create_directories(root / d);
  fs::create_directories((root / file).parent_path());
  std::ofstream(root / file) << "#pragma once\n#include " << include << "\n";
  std::string cmd = "bash " + std::string(VANTOREL_SOURCE_DIR) + "/scripts/check_layers.sh " +
                    root.string() + " >/dev/null 2>&1";
  int rc = std::system(cmd.c_str());
  fs::remove_all(root);
  // std::system returns a wait status, not the exit code. A shell ended by a signal gives -1,
  // which no case expects, so it cannot pass as a verdict.
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(CheckLayers, FailsOnIncludesThatGoTheWrongWay) {
  struct Case {
    const char* file;
    const char* include;
    int expected;
  };
  for (auto c :
       {Case{"engine/scene/x.h", "\"game/state/player_r.h\"", 1},
        Case{"engine/x.cpp", "\"sdk/core/sdk_mgr.h\"", 1},
        Case{"sdk/core/x.h", "\"services/game_imp.h\"", 1},
        Case{"game/state/x.h", "<pugixml.hpp>", 1}, Case{"ui/menus/x.h", "<nlohmann/json.hpp>", 1},
        Case{"engine/physics/x.h", "<btBulletDynamicsCommon.h>", 0},
        Case{"sdk/core/x.h", "\"engine/scene/world.h\"", 0},
        Case{"game/state/x.h", "\"sdk/core/sdk_mgr.h\"", 0},
        Case{"game/state/x.h", "<glm/glm.hpp>", 0},
        // The angle-bracket form of our own folders is held to the same rules.
        Case{"engine/scene/x.h", "<game/state/player_r.h>", 1},
        Case{"engine/x.cpp", "<sdk/core/sdk_mgr.h>", 1}, Case{"engine/x.cpp", "<ui/menus/x.h>", 1},
        Case{"sdk/core/x.cpp", "<services/game_imp.h>", 1},
        Case{"sdk/core/x.h", "<app/autopilot/autopilot.h>", 1},
        Case{"sdk/core/x.h", "<engine/scene/world.h>", 0}, Case{"engine/x.cpp", "<gamepad.h>", 0}})
    EXPECT_EQ(checkTree(c.file, c.include), c.expected) << c.file << " " << c.include;
}

TEST(CheckLayers, TheProjectItselfPasses) {
  std::string cmd = "bash " + std::string(VANTOREL_SOURCE_DIR) + "/scripts/check_layers.sh " +
                    VANTOREL_SOURCE_DIR + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

} // namespace
