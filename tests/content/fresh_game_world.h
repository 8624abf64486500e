#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/prefs/preference_store.h"
#include "engine/scene/world.h"
#include "tests/content/game_content.h"

namespace game_testing {

// A fresh world on the game's content with its preference store on a throw-away data folder and
// a 60 Hz frame step, for a fixture's SetUp; `close()` in its TearDown empties the world again
// and removes the folder.
class FreshGameWorld {
public:
  // False, with the failure recorded, when no data folder could be made.
  bool open(const std::string& folderPrefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (folderPrefix + "_XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "no data folder for " << folderPrefix;
      return false;
    }
    m_dataFolder = pattern;
    auto& world = engine::World::get();
    world.resetForTest();
    engine::resetPreferencesForTest(m_dataFolder);
    world.scenes().setContent(gameContent());
    world.setFrameStep(1.0 / 60.0);
    return true;
  }

  void close() {
    engine::World::get().resetForTest();
    engine::World::get().scenes().setContent(nullptr);
    std::error_code ec;
    if (!m_dataFolder.empty()) std::filesystem::remove_all(m_dataFolder, ec);
  }

  const std::string& dataFolder() const { return m_dataFolder; }

private:
  std::string m_dataFolder;
};

} // namespace game_testing
